// Loads a program the way a boot manager does. After a failure `image` is null and nothing is left
// in memory.
#pragma once

#include "platform/uefi/device_path.h"

namespace orvo {

EFI_STATUS LoadBootImage(DevicePathView path, EFI_HANDLE& image);

EFI_STATUS LoadRemovableMediaImage(EFI_HANDLE file_system, EFI_HANDLE& image);

}  // namespace orvo
