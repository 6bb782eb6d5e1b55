// The operating system's request to stop in setup at the next boot.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

// Announces that the request is supported, and turns a pending one into the boot flow.
EFI_STATUS ApplyOsIndications();

}  // namespace orvo
