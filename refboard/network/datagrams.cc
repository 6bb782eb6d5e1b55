#include "refboard/network/datagrams.h"

#include "platform/protocols/pppoe_data.h"
#include "platform/uefi/byte_reader.h"
#include "platform/uefi/byte_writer.h"

namespace orvo::refboard {
namespace {

// The offsets of fields in the two headers.
constexpr size_t kIpVersionAndSize = 0;
constexpr size_t kIpTotalLength = 2;
constexpr size_t kIpFragment = 6;
constexpr size_t kIpProtocol = 9;
constexpr size_t kIpChecksum = 10;
constexpr size_t kTcpHeaderLength = 12;
constexpr size_t kTcpFlags = 13;
constexpr size_t kTcpChecksum = 16;

constexpr uint8_t kIpVersion4 = 4;
constexpr uint8_t kIpVersionShift = 4;
constexpr uint8_t kIpHeaderSizeMask = 0xF;
constexpr uint8_t kTcpHeaderSizeShift = 4;

constexpr size_t kPlainHeaderSize = 20;  // Of either, without options.
constexpr size_t kWordSize = 4;          // Both count their length in these.
constexpr uint16_t kMaxSegmentSize = kPppoeMru - 2 * kPlainHeaderSize;

constexpr uint16_t kDoNotFragment = 0x4000;
constexpr uint16_t kMoreFragments = 0x2000;
constexpr uint16_t kFragmentOffsetMask = 0x1FFF;
constexpr size_t kFragmentUnit = 8;

constexpr uint8_t kProtocolTcp = 6;
constexpr uint8_t kSyn = 0x02;
enum TcpOption : uint8_t { kEndOfOptions = 0, kNoOperation = 1, kSegmentSize = 2 };
constexpr size_t kSegmentSizeOptionLength = 4;
constexpr size_t kOptionHeadSize = 2;  // The kind and the length, which counts them too.

constexpr size_t kArpFormatSize = 6;  // The kinds and sizes of the two addresses.
enum ArpOperation : uint16_t { kArpRequest = 1, kArpReply = 2 };

uint8_t ByteAt(ByteView bytes, size_t offset) { return ByteReader(bytes, offset).U8(); }
uint16_t FieldAt(ByteView bytes, size_t offset) { return ByteReader(bytes, offset).BigU16(); }

void SetField(MutableBytes bytes, size_t offset, uint16_t value) {
  CopyBytes(Clip(bytes, offset), BytesOf(__builtin_bswap16(value)));
}

// The size of the IPv4 header, if the datagram holds a whole one and as much as it says it holds.
std::optional<size_t> CheckIpHeader(ByteView datagram) {
  const uint8_t version_and_size = ByteAt(datagram, kIpVersionAndSize);
  const size_t header_size = (version_and_size & kIpHeaderSizeMask) * kWordSize;
  const size_t size = FieldAt(datagram, kIpTotalLength);
  if (version_and_size >> kIpVersionShift != kIpVersion4 || header_size < kPlainHeaderSize ||
      size < header_size || size > datagram.size()) {
    return std::nullopt;
  }
  return header_size;
}

// The ones' complement sum of `start` and the 16-bit words of a header.
uint16_t Sum(ByteView header, uint32_t start = 0) {
  uint32_t sum = start;
  for (size_t i = 0; i < header.size(); i += sizeof(uint16_t)) sum += FieldAt(header, i);
  while (sum > UINT16_MAX) sum = (sum & UINT16_MAX) + (sum >> 16);
  return sum;
}

// Where in the TCP header the option's value lies.
std::optional<size_t> FindSegmentSize(ByteView header) {
  ByteReader in(header, kPlainHeaderSize);
  for (uint8_t kind = in.U8(); kind != kEndOfOptions; kind = in.U8()) {
    if (kind == kNoOperation) continue;
    const size_t length = in.U8();
    const size_t value = in.position();
    in.Skip(length - kOptionHeadSize);
    if (in.ok() && kind == kSegmentSize && length == kSegmentSizeOptionLength) return value;
  }
  return std::nullopt;
}

std::vector<uint8_t> MakeFragment(ByteView header, ByteView data, uint16_t flags_and_offset) {
  std::vector<uint8_t> fragment = ByteWriter().Append(header).Append(data).Take();
  SetField(fragment, kIpTotalLength, fragment.size());
  SetField(fragment, kIpFragment, flags_and_offset);
  SetField(fragment, kIpChecksum, 0);
  SetField(fragment, kIpChecksum, ~Sum(ByteView(fragment).first(header.size())));
  return fragment;
}

}  // namespace

void ClampSegmentSize(MutableBytes datagram) {
  const std::optional<size_t> ip_header_size = CheckIpHeader(datagram);
  if (!ip_header_size || ByteAt(datagram, kIpProtocol) != kProtocolTcp) return;
  if ((FieldAt(datagram, kIpFragment) & kFragmentOffsetMask) != 0) return;
  const MutableBytes segment =
      datagram.subspan(*ip_header_size, FieldAt(datagram, kIpTotalLength) - *ip_header_size);
  if (!(ByteAt(segment, kTcpFlags) & kSyn)) return;
  const MutableBytes header =
      Clip(segment, 0, (ByteAt(segment, kTcpHeaderLength) >> kTcpHeaderSizeShift) * kWordSize);
  const std::optional<size_t> size = FindSegmentSize(header);
  if (!size || FieldAt(header, *size) <= kMaxSegmentSize) return;

  // The checksum also covers what we do not touch, so the header's sum must stay as it is.
  const uint16_t sum = Sum(header);
  SetField(header, *size, kMaxSegmentSize);
  SetField(header, kTcpChecksum, 0);
  SetField(header, kTcpChecksum, ~Sum(header, static_cast<uint16_t>(~sum)));
}

std::vector<std::vector<uint8_t>> FitToSession(ByteView datagram) {
  const std::optional<size_t> checked_header_size = CheckIpHeader(datagram);
  if (!checked_header_size) return {};
  const size_t header_size = *checked_header_size;
  const size_t size = FieldAt(datagram, kIpTotalLength);
  if (size <= kPppoeMru) return {std::vector(datagram.begin(), datagram.begin() + size)};
  const uint16_t place = FieldAt(datagram, kIpFragment);
  if (place & kDoNotFragment) return {};

  const ByteView data = datagram.subspan(header_size, size - header_size);
  const size_t step = (kPppoeMru - header_size) / kFragmentUnit * kFragmentUnit;
  std::vector<std::vector<uint8_t>> fragments;
  for (size_t offset = 0; offset < data.size(); offset += step) {
    const uint16_t more = offset + step < data.size() ? kMoreFragments : 0;
    fragments.push_back(MakeFragment(datagram.first(header_size), Clip(data, offset, step),
                                     (place + offset / kFragmentUnit) | more));
  }
  return fragments;
}

std::optional<std::vector<uint8_t>> AnswerArp(ByteView request, const EthernetAddress& server) {
  ByteReader in(request);
  const ByteView format = in.Take(kArpFormatSize);
  const uint16_t operation = in.BigU16();
  const auto asker = in.Read<EthernetAddress>();
  const auto askers_address = in.Read<EFI_IPv4_ADDRESS>();
  in.Skip(sizeof(EthernetAddress));
  const auto wanted = in.Read<EFI_IPv4_ADDRESS>();
  if (!in.ok() || operation != kArpRequest) return std::nullopt;
  if (wanted == askers_address || askers_address == kNoIpv4Address) return std::nullopt;

  ByteWriter reply;
  reply.Append(format).BigU16(kArpReply);
  return reply.Write(server).Write(wanted).Write(asker).Write(askers_address).Take();
}

}  // namespace orvo::refboard
