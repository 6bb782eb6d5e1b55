// LegacyDevOrder: for each legacy boot option, the group of BBS devices that it stands for. The
// board keeps the groups true to the devices that are there; the setup orders and disables them.
#pragma once

#include <optional>
#include <vector>

#include "platform/uefi/variable.h"

namespace orvo {

inline constexpr EFI_GUID LEGACY_DEV_ORDER_GUID = Guid("A56074DB-65FE-45F7-BD21-2D2BDD8E9652");
inline constexpr VariableName kLegacyDevOrder{u"LegacyDevOrder", LEGACY_DEV_ORDER_GUID};

// An entry is an index into the BBS table. A disabled one has bits set in its high byte.
inline constexpr uint16_t kLegacyDisabledMark = 0xFF00;

constexpr uint16_t BbsIndexOf(uint16_t entry) { return entry & ~kLegacyDisabledMark; }
constexpr bool IsDisabledEntry(uint16_t entry) { return (entry & kLegacyDisabledMark) != 0; }

struct LegacyDevOrderGroup {
  // The type and the length come before the entries.
  static constexpr size_t kHeaderSize = 6;

  uint32_t type = 0;  // A BbsDeviceType.
  std::vector<uint16_t> entries;

  size_t byte_size() const { return kHeaderSize + entries.size() * sizeof(uint16_t); }
  std::vector<uint8_t> Bytes() const;
};

// Nothing when the group is malformed or does not end inside the value.
std::optional<LegacyDevOrderGroup> LegacyGroupAt(ByteView value, size_t offset);

// The groups up to the end of the value or the first malformed one.
std::vector<LegacyDevOrderGroup> ParseLegacyGroups(ByteView value);

std::vector<uint8_t> LegacyGroupsBytes(std::span<const LegacyDevOrderGroup> groups);

}  // namespace orvo
