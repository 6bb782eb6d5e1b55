// A SATA drive remembers across a reset that it was unlocked, unless it is told not to.
#pragma once

namespace orvo {

// A handler of HOOK_BEFORE_RESET: each drive that has a password and is open will lock again.
void DisableSoftwareSettingsPreservation();

}  // namespace orvo
