// Simulated room below 1 MiB for copies of the firmware's tables. The setup can write to it
// directly only while the fixed-range registers allow that.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

// Each copy is logged. The command "legacy-region" logs the text with which the region starts, and
// whether it can be written.
EFI_STATUS StartLegacyRegion();

}  // namespace orvo::refboard
