// Keeps the readings alive: the load wanders, the temperatures follow it and the cooling, each fan
// follows its duty, and the supplies ripple.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

// With the switch "steady" the load stands still and nothing ripples, so that a picture of the
// screen is always the same.
EFI_STATUS StartClimate();

}  // namespace orvo::refboard
