// Proves our account to the peer, with PAP (RFC 1334) or with CHAP and MD5 (RFC 1994). The peer's
// consent starts IPCP.
#pragma once

#include "netupdate/ppp/ppp_link.h"

namespace orvo {

EFI_STATUS PAP_Send_Authenticate(PppProtocolList& list);

void PPP_PAP_Interpret(PppProtocolList& list, const PppPacket& packet);
void PPP_CHAP_Interpret(PppProtocolList& list, const PppPacket& packet);

}  // namespace orvo
