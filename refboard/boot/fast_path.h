// The board's fast boot: the setup is asked to try its first option only, and the board then starts
// the first disk's loader by itself.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

EFI_STATUS StartFastPathBoot();

}  // namespace orvo::refboard
