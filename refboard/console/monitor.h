// Makes the virtual machine's screen look like a board's with a monitor plugged in.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

// The graphical setup takes the first mode that is 1024 pixels wide, and is laid out for a height
// of 768. Where an adapter lists another such mode first, the two change places.
EFI_STATUS StartModeOrder();

// The monitor prefers 1024 x 768, or what the switches "monitor-width" and "monitor-height" say.
EFI_STATUS StartEdid();

}  // namespace orvo::refboard
