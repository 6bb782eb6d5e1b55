// The ways in which a board steers the end of POST.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

// Writes the number in the switch "boot-flow" to the BootFlow variable.
EFI_STATUS RequestBootFlow();

// The policy and its check, which log each call. The switch "post-end-policy" says what the policy
// has: "notice", something to tell, or "setup", something that needs setup. With "post-end-check"
// off the check refuses.
EFI_STATUS StartPostEndPolicy();

}  // namespace orvo::refboard
