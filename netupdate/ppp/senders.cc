#include "netupdate/ppp/senders.h"

#include "platform/runtime/debug.h"
#include "platform/uefi/byte_writer.h"

namespace orvo {
namespace {

EFI_STATUS Send(PppProtocolList& list, PppProtocol protocol, PppCode code, uint8_t identifier,
                std::initializer_list<ByteView> data) {
  size_t length = kPppHeaderSize;
  for (const ByteView piece : data) length += piece.size();
  ByteWriter header;
  header.Write(code).U8(identifier).BigU16(length);
  std::vector<ByteView> pieces = {header.bytes()};
  for (const ByteView piece : data) pieces.push_back(piece);
  return list.carrier.SendPppPacket(protocol, pieces);
}

// As much of a rejected packet as the rejection has room for.
ByteView Quoted(ByteView packet) { return Clip(packet, 0, kPppoeMru - kPppHeaderSize); }

}  // namespace

EFI_STATUS SendRequest(PppProtocolList& list, PppProtocol protocol, PppCode code,
                       std::initializer_list<ByteView> data) {
  return Send(list, protocol, code, ++list.last_identifier, data);
}

EFI_STATUS SendReply(PppProtocolList& list, const PppPacket& received, PppCode code,
                     std::initializer_list<ByteView> data) {
  return Send(list, received.protocol, code, received.identifier, data);
}

EFI_STATUS LCP_Send_Ack(PppProtocolList& list, const PppPacket& received) {
  DebugPrint("LCP Send ACK Message\n");
  return SendReply(list, received, PppCode::kConfigureAck, {received.data()});
}

EFI_STATUS LCP_Send_Nak(PppProtocolList& list, const PppPacket& received, ByteView options) {
  DebugPrint("LCP Send NACK Message\n");
  return SendReply(list, received, PppCode::kConfigureNak, {options});
}

EFI_STATUS LCP_Send_Reject(PppProtocolList& list, const PppPacket& received, ByteView options) {
  return SendReply(list, received, PppCode::kConfigureReject, {options});
}

EFI_STATUS LCP_Send_Terminate_Req(PppProtocolList& list, PppProtocol protocol) {
  return SendRequest(list, protocol, PppCode::kTerminateRequest, {});
}

EFI_STATUS LCP_Send_Terminate_Ack(PppProtocolList& list, const PppPacket& received) {
  return SendReply(list, received, PppCode::kTerminateAck, {received.data()});
}

EFI_STATUS LCP_Send_Code_Reject(PppProtocolList& list, const PppPacket& received) {
  return SendReply(list, received, PppCode::kCodeReject, {Quoted(received.bytes)});
}

EFI_STATUS LCP_Send_Protocol_Reject(PppProtocolList& list, ByteView payload) {
  return Send(list, PppProtocol::kLcp, PppCode::kProtocolReject, list.lcp.ReceiveIdentifier,
              {Quoted(payload)});
}

}  // namespace orvo
