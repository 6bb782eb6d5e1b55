// The Link Control Protocol (RFC 1661). We ask for an MRU and a magic number, and never for the
// peer to authenticate itself.
#pragma once

#include "netupdate/ppp/ppp_link.h"

namespace orvo {

// Sends the Configure-Request that opens the negotiation.
EFI_STATUS PPP_LCP_Control(PppProtocolList& list);

void PPP_LCP_Interpret(PppProtocolList& list, const PppPacket& packet);

}  // namespace orvo
