// The module behind "ORVO User Profile" on the tools form. It has the setup open its profile page,
// and copies the settings between a profile and the setup's cache. Like any other change, a loaded
// profile is stored only when the user saves.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

EFI_STATUS StartUserProfile();

}  // namespace orvo::refboard
