// The two pages behind the start page: the boot order to drag about, and the devices to boot at
// once.
#pragma once

#include <span>

#include "platform/uefi/types.h"
#include "toolkit/images/image_reference.h"

namespace orvo {

// Each builds its page anew and makes it the current one.
void OnStartBootPriorityButton();
void OnStartBootButton();

// Stores the order that the user has dragged, if there is one. After a failure it is still due.
EFI_STATUS WriteShownBootOrder();

// Rearranges the options that are in `shown` among their own places. The others stay where they
// are.
void ReorderShownOptions(std::span<uint16_t> order, std::span<const uint16_t> shown);

enum class BootIconKind : uint8_t { kFloppy = 1, kDisk = 2, kOptical = 3, kUsb = 5 };

BootIconKind BootOptionIconKind(uint16_t option);
Image IconOf(BootIconKind kind);

}  // namespace orvo
