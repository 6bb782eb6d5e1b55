#include "netupdate/pppoe/pppoe_frame.h"

#include "netupdate/ascii.h"
#include "netupdate/ppp/ppp_packet.h"
#include "platform/runtime/debug.h"
#include "platform/uefi/byte_reader.h"

namespace orvo {
namespace {

constexpr size_t kTagHeaderSize = 4;
constexpr size_t kRoomForTags = 62;
constexpr size_t kLoggedPayloadSize = 30;

// Nothing at the end of the list; the reader tells whether that was a proper end.
std::optional<PppoeTag> PPPOENextTag(ByteReader& in) {
  if (in.at_end()) return std::nullopt;
  const PppoeTagType type{in.BigU16()};
  const ByteView value = in.Take(in.BigU16());
  if (type == PppoeTagType::kEndOfList && !value.empty()) in.Fail();
  if (type == PppoeTagType::kEndOfList || !in.ok()) return std::nullopt;
  return PppoeTag{type, value};
}

// Sets the cursor on the tags, which start the payload, and reads the first.
std::optional<PppoeTag> PPPOEFirstTag(ByteView payload, ByteReader& cursor) {
  cursor = ByteReader(payload);
  return PPPOENextTag(cursor);
}

}  // namespace

std::optional<PppoeFrame> PPPOECheckTag(ByteView bytes) {
  ByteReader in(bytes);
  PppoeFrame frame = {};
  frame.destination = in.Read<EthernetAddress>();
  frame.source = in.Read<EthernetAddress>();
  frame.ether_type = EtherType{in.BigU16()};
  const uint8_t version_and_type = in.U8();
  frame.code = in.Read<PppoeCode>();
  frame.session_id = in.BigU16();
  const size_t length = in.BigU16();
  frame.payload = in.Take(length);
  if (!in.ok()) {
    DebugPrint("Wrong Length: %d\n", length);
  } else if (version_and_type != kPppoeVersionAndType) {
    DebugPrint("Wrong Type: 0x%x\n", version_and_type);
  } else {
    return frame;
  }
  return std::nullopt;
}

Buffer NewPppoeFrame(const PppoeHeader& header, std::span<const ByteView> payload) {
  size_t length = 0;
  for (const ByteView piece : payload) length += piece.size();
  ByteWriter head;
  head.Write(header.destination).Write(header.source);
  head.BigU16(static_cast<uint16_t>(header.ether_type));
  head.U8(kPppoeVersionAndType).Write(header.code).BigU16(header.session_id).BigU16(length);

  Buffer frame = Buffer::Allocate(head.size() + length);
  size_t filled = CopyBytes(frame.bytes(), head.bytes());
  for (const ByteView piece : payload) filled += CopyBytes(Clip(frame.bytes(), filled), piece);
  return frame;
}

void LogFrame(std::string_view direction, const PppoeFrame& frame) {
  DebugPrint("%a: Protocol Type=%x, VersionType=%x, code=%02x, Session ID=%04x", direction,
             frame.ether_type, kPppoeVersionAndType, frame.code, frame.session_id);
  if (frame.ether_type == EtherType::kPppoeSession && MayHoldCredentials(frame.payload)) {
    DebugPrint("\n");
    return;
  }
  DebugPrint(", Length=%04x\n%a\n", frame.payload.size(),
             HexText(Clip(frame.payload, 0, kLoggedPayloadSize)));
}

std::optional<std::vector<PppoeTag>> ParsePppoeTags(ByteView payload) {
  ByteReader in(payload);
  std::vector<PppoeTag> tags;
  for (std::optional<PppoeTag> tag = PPPOEFirstTag(payload, in); tag; tag = PPPOENextTag(in)) {
    tags.push_back(*tag);
  }
  if (!in.ok()) return std::nullopt;
  return tags;
}

EFI_STATUS AppendPppoeTag(ByteWriter& tags, PppoeTagType type, ByteView value) {
  if (tags.size() + kTagHeaderSize + value.size() > kRoomForTags) return EFI_ABORTED;
  tags.BigU16(static_cast<uint16_t>(type)).BigU16(value.size()).Append(value);
  return EFI_SUCCESS;
}

}  // namespace orvo
