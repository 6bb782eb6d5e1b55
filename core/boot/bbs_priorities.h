// Turns our orders into the priorities of the BBS table, which is all that a Legacy BIOS goes by.
#pragma once

#include <span>

#include "core/boot/load_options.h"

namespace orvo {

// For the legacy options among `order`, or without an order for this option alone.
void SetBbsPrioritiesForBoot(const BootOptionRecord& option, std::span<const uint16_t> order);

// This device first, and then all others in the boot order.
EFI_STATUS BootLegacyDevice(const BootOptionRecord& option, size_t device);

}  // namespace orvo
