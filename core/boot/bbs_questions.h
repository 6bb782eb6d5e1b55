// The BBS-priority questions, which order and disable the devices of one legacy option.
//
// Each edits one entry of the option's group in the cached LegacyDevOrder. Its value is a device's
// BBS index, or the spare boot option number for "Disabled".
#pragma once

#include <optional>
#include <string>

#include "core/boot/load_options.h"

namespace orvo {

// The legacy option that has this place among the visible ones; null when there are fewer.
const BootOptionRecord* VisibleLegacyOption(size_t place);

// Has the questions edit that option, if there is one, and stores its device count.
void SelectBbsOption(size_t place);

// Null when none has been selected. The choice survives a discard and a load of the defaults.
const BootOptionRecord* CurrentBbsOption();

// Puts the count of the current option's devices into the variable cache, where the form finds the
// number of its rows.
void StoreLegacyDeviceCount();

// The name of the device that the option would boot first. Nothing when it has no group.
std::optional<std::u16string> BbsPriorityText(const BootOptionRecord& option);

enum class Neighbour { kAbove, kBelow };

// The answer that moves the device at this offset by one place. At either end of the enabled
// devices it is the device itself.
std::optional<uint16_t> NextBbsPriorityEntry(size_t offset, Neighbour neighbour);

// The whole cached value after `choice` was chosen for the entry at this offset.
EFI_STATUS ApplyBbsPriorityValue(uint16_t choice, size_t offset, Buffer& dev_order);

}  // namespace orvo
