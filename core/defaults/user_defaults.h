// The user's own defaults: a copy of the variable cache, kept in one variable. No password is part
// of them.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

// After a failure the earlier user defaults stand.
EFI_STATUS SaveUserDefaults();

// Copies them into the variable cache. EFI_NOT_FOUND when there are none. A list that is cut off
// gives EFI_VOLUME_CORRUPTED and changes nothing, as half of it would be settings nobody chose.
EFI_STATUS RestoreUserDefaults();

}  // namespace orvo
