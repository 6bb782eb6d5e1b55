// The Form Browser 2 protocol, through which other drivers show their forms in this setup and reach
// its copy of their variables.
#pragma once

#include "platform/uefi/hii.h"

namespace orvo {

// In place of any that is there. On a new handle unless one is given.
EFI_STATUS InstallFormBrowser(EFI_HANDLE handle);
void UninstallExistingFormBrowser();

}  // namespace orvo
