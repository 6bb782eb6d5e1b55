#include "netupdate/ppp/ppp_packet.h"

#include "platform/uefi/byte_reader.h"

namespace orvo {
namespace {

bool HasOptions(const PppPacket& packet) {
  return (packet.protocol == PppProtocol::kLcp || packet.protocol == PppProtocol::kIpcp) &&
         packet.code >= PppCode::kConfigureRequest && packet.code <= PppCode::kConfigureReject;
}

bool HasRightSize(PppProtocol protocol, const PppOption& option) {
  const size_t size = option.value().size();
  if (protocol == PppProtocol::kIpcp) {
    const bool is_address = option.type == NCP_IP_ADDRESS ||
                            option.type == NCP_PRIMARY_DNS_ADDRESS ||
                            option.type == NCP_SECONDARY_DNS_ADDRESS;
    return !is_address || size == sizeof(EFI_IPv4_ADDRESS);
  }
  switch (option.type) {
    case LCP_MRU:
      return size == sizeof(uint16_t);
    case LCP_AUTHENTICATION_PROTOCOL:
      return size >= sizeof(PppProtocol);
    case LCP_MAGIC_NUMBER:
      return size == sizeof(uint32_t);
    default:
      return true;
  }
}

bool ReadOptions(PppPacket& packet) {
  for (ByteView rest = packet.data(); !rest.empty();) {
    ByteReader in(rest);
    const uint8_t type = in.U8();
    const size_t length = in.U8();
    if (length < PppOption::kHeaderSize || length > rest.size()) return false;
    packet.options.push_back({type, rest.first(length)});
    if (!HasRightSize(packet.protocol, packet.options.back())) return false;
    rest = rest.subspan(length);
  }
  return true;
}

}  // namespace

std::optional<PppPacket> ParsePppPacket(PppProtocol protocol, ByteView bytes) {
  ByteReader in(bytes);
  const auto code = in.Read<PppCode>();
  const uint8_t identifier = in.U8();
  const size_t length = in.BigU16();
  if (length < kPppHeaderSize || length > bytes.size() || length > kPppoeMru) return std::nullopt;
  PppPacket packet = {protocol, code, identifier, bytes.first(length)};
  if (HasOptions(packet) && !ReadOptions(packet)) return std::nullopt;
  return packet;
}

bool MayHoldCredentials(ByteView payload) {
  ByteReader in(payload);
  const PppProtocol protocol{in.BigU16()};
  if (protocol == PppProtocol::kPap || protocol == PppProtocol::kChap) return true;
  // A rejection quotes the packet that it rejects.
  const auto code = in.Read<PppCode>();
  return code == PppCode::kCodeReject || code == PppCode::kProtocolReject;
}

}  // namespace orvo
