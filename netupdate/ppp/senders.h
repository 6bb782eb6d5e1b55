// The packets that LCP and IPCP both send. A reply has the protocol and the identifier of the
// packet that it answers.
#pragma once

#include <initializer_list>

#include "netupdate/ppp/ppp_link.h"

namespace orvo {

EFI_STATUS SendRequest(PppProtocolList& list, PppProtocol protocol, PppCode code,
                       std::initializer_list<ByteView> data);
EFI_STATUS SendReply(PppProtocolList& list, const PppPacket& received, PppCode code,
                     std::initializer_list<ByteView> data);

EFI_STATUS LCP_Send_Ack(PppProtocolList& list, const PppPacket& received);
EFI_STATUS LCP_Send_Nak(PppProtocolList& list, const PppPacket& received, ByteView options);
EFI_STATUS LCP_Send_Reject(PppProtocolList& list, const PppPacket& received, ByteView options);
EFI_STATUS LCP_Send_Terminate_Req(PppProtocolList& list, PppProtocol protocol);
EFI_STATUS LCP_Send_Terminate_Ack(PppProtocolList& list, const PppPacket& received);
EFI_STATUS LCP_Send_Code_Reject(PppProtocolList& list, const PppPacket& received);

// `payload` is the rejected protocol's number and its packet.
EFI_STATUS LCP_Send_Protocol_Reject(PppProtocolList& list, ByteView payload);

}  // namespace orvo
