// Stands in front of the variable services for the standard variables that the platform keeps to
// itself. Each lives instead under the board's own vendor GUID, until boot services end; then an
// operating system finds only the platform's.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

inline constexpr EFI_GUID kOverlayVendor = Guid("3D8A51C6-7E24-4B90-A6F3-58C1E7B20D49");

EFI_STATUS StartVariableOverlay();

}  // namespace orvo::refboard
