// The stored settings without which the platform starts no network drivers for us.
#pragma once

namespace orvo {

// True when they are in place. Otherwise it offers to change them, and if the user agrees resets
// the machine, which then comes up in the update utility.
bool EnsureNetworkStackEnabled();

}  // namespace orvo
