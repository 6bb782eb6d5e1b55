#include "netupdate/dns/dns_message.h"

#include "netupdate/ascii.h"
#include "platform/runtime/debug.h"
#include "platform/uefi/byte_reader.h"
#include "platform/uefi/byte_writer.h"

namespace orvo {
namespace {

constexpr size_t kMaxQuerySize = 128;
constexpr size_t kMaxLabelLength = 63;
constexpr uint8_t kNamePointerMark = 0xC0;

constexpr uint16_t kIsResponse = 0x8000;
constexpr uint16_t kRecursionDesired = 0x0100;
constexpr uint16_t kRecursionAvailable = 0x0080;

constexpr uint16_t kTypeAddress = 1;
constexpr uint16_t kClassInternet = 1;

struct Header {
  uint16_t id;
  uint16_t flags;
  uint16_t questions;
  uint16_t answers;
};

// The counts of authority and additional records.
constexpr size_t kUnusedCountsSize = 4;

Header ReadHeader(ByteReader& in) {
  const Header header = {in.BigU16(), in.BigU16(), in.BigU16(), in.BigU16()};
  in.Skip(kUnusedCountsSize);
  return header;
}

// A name ends with an empty label, or with a pointer, which there is no need to follow.
void SkipName(ByteReader& in) {
  while (const uint8_t length = in.U8()) {
    if (length >= kNamePointerMark) return in.Skip(1);
    if (length > kMaxLabelLength) return in.Fail();
    in.Skip(length);
  }
}

bool ReadIsInternetAddress(ByteReader& in) {
  const uint16_t type = in.BigU16();
  return in.BigU16() == kClassInternet && type == kTypeAddress;
}

std::nullopt_t Reject(std::string_view reason) {
  DebugPrint(reason);
  return std::nullopt;
}

std::optional<EFI_IPv4_ADDRESS> FindAddress(ByteReader& in, size_t answers) {
  for (size_t i = 0; i < answers && in.ok(); ++i) {
    SkipName(in);
    const bool is_address = ReadIsInternetAddress(in);
    in.Skip(sizeof(uint32_t));  // The time to live.
    const ByteView data = in.Take(in.BigU16());
    DebugPrint("AnswerLen = %d\n", data.size());
    if (is_address && data.size() == sizeof(EFI_IPv4_ADDRESS)) {
      return ByteReader(data).Read<EFI_IPv4_ADDRESS>();
    }
  }
  return Reject("no IP answer!\n");
}

}  // namespace

std::optional<std::vector<uint8_t>> BuildDnsQuery(uint16_t id, std::string_view host) {
  ByteWriter out;
  out.BigU16(id).BigU16(kRecursionDesired).BigU16(1).BigU16(0).Zeros(kUnusedCountsSize);
  do {
    const std::string_view label = TakeUntil(host, '.');
    if (label.empty() || label.size() > kMaxLabelLength) return std::nullopt;
    out.U8(label.size()).Append(ElementBytes(label));
  } while (!host.empty());
  out.U8(0).BigU16(kTypeAddress).BigU16(kClassInternet);
  if (out.size() > kMaxQuerySize) return std::nullopt;
  return out.Take();
}

std::optional<EFI_IPv4_ADDRESS> DNSCheckAnswer(ByteView query, ByteView reply) {
  ByteReader asked(query);
  const Header question = ReadHeader(asked);
  const ByteView name = asked.Take(asked.remaining() - 2 * sizeof(uint16_t));

  ByteReader in(reply);
  const Header answer = ReadHeader(in);
  if (answer.id != question.id) return Reject("Transaction ID wrong!\n");
  if (!(answer.flags & kIsResponse) || !(answer.flags & kRecursionAvailable)) {
    return Reject("Query error: not standard query!\n");
  }
  if (answer.questions != question.questions) return Reject("question count wrong!\n");
  if (!SameBytes(in.Take(name.size()), name)) return Reject("question query wrong!\n");
  if (!ReadIsInternetAddress(in)) return Reject("Not Type A,Class IN!\n");
  return FindAddress(in, answer.answers);
}

}  // namespace orvo
