// Names for the devices of the BBS table.
#pragma once

#include <optional>
#include <string>

#include "core/boot/legacy_bios.h"

namespace orvo {

// Where the device is attached, by the last node of its path that tells.
std::optional<std::u16string> GetBbsDeviceName(const BbsInfo& bbs, uint16_t index);

// As the menus show it: the device's own description or else its place and type, then its size.
// The index must be in the table.
std::u16string LegacyDeviceName(const BbsInfo& bbs, uint16_t index);

}  // namespace orvo
