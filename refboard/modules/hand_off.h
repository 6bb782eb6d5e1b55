// The hand-off blocks of a boot that was not an ordinary one.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

// Puts a copy in place of the platform's list. The switch "boot-mode" is "flash-update" or
// "recovery"; the bytes of the switch "capsule" are handed over as a capsule.
EFI_STATUS StartHandOff();

}  // namespace orvo::refboard
