// The end of POST, where the system decides between setup, the boot menu and booting.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

// It goes round between setup and the boot options for good, with two exceptions. A nested call
// only runs setup, unless that is running. And a boot of the first option alone returns as soon as
// that is not enough, so that the platform can connect the other devices and call again.
EFI_STATUS EFIAPI HandlePostEnd();

}  // namespace orvo
