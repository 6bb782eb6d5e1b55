#include "netupdate/dns/dns_message.h"

#include "netupdate/ascii.h"
#include "platform/runtime/debug.h"
#include "platform/uefi/byte_reader.h"
#include "platform/uefi/byte_writer.h"

namespace orvo {
namespace {

constexpr size_t kMaxQuerySize = 128;
constexpr size_t kMaxLabelLength = 63;
constexpr size_t kMaxNameLength = 255;
constexpr uint8_t kNamePointerMark = 0xC0;
constexpr uint8_t kNamePointerHighBits = 0x3F;

constexpr uint16_t kIsResponse = 0x8000;
constexpr uint16_t kRecursionDesired = 0x0100;
constexpr uint16_t kRecursionAvailable = 0x0080;
constexpr uint16_t kResponseCodeMask = 0x000F;  // Zero is "no error".

constexpr uint16_t kTypeAddress = 1;
constexpr uint16_t kTypeCanonicalName = 5;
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

using WireName = std::vector<uint8_t>;

// A name in its wire form, with each pointer followed. A pointer must lead back, before the part of
// the name that it ends, so that every walk ends. `in` ends up behind the name where it stands.
// Empty when the name is malformed.
WireName ReadName(ByteView message, ByteReader& in) {
  WireName name;
  ByteReader at = in;
  size_t start = at.position();
  bool jumped = false;
  while (const uint8_t length = at.U8()) {
    if (length >= kNamePointerMark) {
      const size_t target = static_cast<size_t>(length & kNamePointerHighBits) << 8 | at.U8();
      if (!at.ok() || target >= start) return {};
      if (!std::exchange(jumped, true)) in = at;
      at = ByteReader(message, start = target);
      continue;
    }
    const ByteView label = at.Take(length);
    // With its length byte, and with the zero byte that ends the name.
    if (length > kMaxLabelLength || name.size() + length + 2 > kMaxNameLength) return {};
    name.push_back(length);
    name.insert(name.end(), label.begin(), label.end());
  }
  if (!at.ok()) return {};
  if (!jumped) in = at;
  name.push_back(0);
  return name;
}

struct RecordKind {
  uint16_t type;
  uint16_t klass;
};

RecordKind ReadRecordKind(ByteReader& in) { return {in.BigU16(), in.BigU16()}; }

bool IsInternetAddress(RecordKind kind) {
  return kind.type == kTypeAddress && kind.klass == kClassInternet;
}

std::nullopt_t Reject(std::string_view reason) {
  DebugPrint(reason);
  return std::nullopt;
}

// The address of the name asked, or of a name that a record before it has made its alias. A record
// of any other name is not the server's to give.
std::optional<EFI_IPv4_ADDRESS> FindAddress(ByteView reply, ByteReader& in, WireName name,
                                            size_t answers) {
  for (size_t i = 0; i < answers && in.ok(); ++i) {
    const WireName owner = ReadName(reply, in);
    const RecordKind kind = ReadRecordKind(in);
    in.Skip(sizeof(uint32_t));  // The time to live.
    const size_t length = in.BigU16();
    const size_t data_start = in.position();
    const ByteView data = in.Take(length);
    DebugPrint("AnswerLen = %d\n", data.size());
    if (!in.ok() || owner.empty()) break;
    // Length bytes are below any letter, so only the letters differ in case.
    if (!EqualIgnoringCase(AsText(owner), AsText(name)) || kind.klass != kClassInternet) continue;
    if (kind.type == kTypeCanonicalName) {
      ByteReader alias(reply, data_start);
      name = ReadName(reply, alias);
      if (name.empty() || alias.position() != in.position()) break;
    } else if (kind.type == kTypeAddress && data.size() == sizeof(EFI_IPv4_ADDRESS)) {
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
  if ((answer.flags & kResponseCodeMask) != 0) return Reject("DNS: the server reports an error\n");
  if (answer.questions != question.questions) return Reject("question count wrong!\n");
  if (!SameBytes(in.Take(name.size()), name)) return Reject("question query wrong!\n");
  if (!IsInternetAddress(ReadRecordKind(in))) return Reject("Not Type A,Class IN!\n");
  ByteReader asked_name(name);
  return FindAddress(reply, in, ReadName(name, asked_name), answer.answers);
}

}  // namespace orvo
