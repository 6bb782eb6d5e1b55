// The Form Browser 2 protocol, through which other drivers show their forms in this setup and reach
// its copy of their variables.
#pragma once

#include "platform/uefi/hii.h"

namespace orvo {

// One that is there already is taken over in place, and given back when the driver stops. Without
// one, on a new handle unless one is given.
EFI_STATUS InstallFormBrowser(EFI_HANDLE handle);

}  // namespace orvo
