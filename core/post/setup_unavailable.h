// Tells the user that the setup that was asked for at POST could not start, so that a key that was
// read is not simply forgotten, and lets the boot go on.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

void ReportSetupUnavailable(EFI_STATUS status);

}  // namespace orvo
