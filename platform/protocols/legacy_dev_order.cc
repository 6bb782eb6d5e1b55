#include "platform/protocols/legacy_dev_order.h"

#include "platform/uefi/byte_writer.h"

namespace orvo {

// A group's length counts the length field and the entries, each a 16-bit word.

std::vector<uint8_t> LegacyDevOrderGroup::Bytes() const {
  const auto length = static_cast<uint16_t>((1 + entries.size()) * sizeof(uint16_t));
  return ByteWriter().U32(type).U16(length).Append(ElementBytes(entries)).Take();
}

std::optional<LegacyDevOrderGroup> LegacyGroupAt(ByteView value, size_t offset) {
  ByteReader in(value, offset);
  LegacyDevOrderGroup group;
  group.type = in.U32();
  const uint16_t length = in.U16();
  if (length == 0 || length % sizeof(uint16_t) != 0) return std::nullopt;
  group.entries = in.ReadArray<uint16_t>(length / sizeof(uint16_t) - 1);
  if (!in.ok()) return std::nullopt;
  return group;
}

std::vector<LegacyDevOrderGroup> ParseLegacyGroups(ByteView value) {
  std::vector<LegacyDevOrderGroup> groups;
  size_t offset = 0;
  while (std::optional<LegacyDevOrderGroup> group = LegacyGroupAt(value, offset)) {
    offset += group->byte_size();
    groups.push_back(std::move(*group));
  }
  return groups;
}

std::vector<uint8_t> LegacyGroupsBytes(std::span<const LegacyDevOrderGroup> groups) {
  ByteWriter out;
  for (const LegacyDevOrderGroup& group : groups) out.Append(group.Bytes());
  return out.Take();
}

}  // namespace orvo
