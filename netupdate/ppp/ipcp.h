// The IP Control Protocol (RFC 1332, RFC 1877), through which the peer gives us an address and its
// DNS servers.
#pragma once

#include "netupdate/ppp/ppp_link.h"

namespace orvo {

// The network phase: our request goes to the peer, whose IPCP packets are answered from now on. A
// second call changes nothing, so the peer may authenticate us again at any time.
void StartIpcp(PppProtocolList& list);

EFI_STATUS NCP_IP_Send_Config_Req(PppProtocolList& list);

void PPP_NCP_IP_Interpret(PppProtocolList& list, const PppPacket& packet);

}  // namespace orvo
