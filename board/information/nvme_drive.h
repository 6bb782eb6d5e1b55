// What an NVMe drive says of itself: its controller's model, and the size of the namespace that
// the setup sees as the drive.
#pragma once

#include "board/information/identify_data.h"
#include "platform/uefi/device_path.h"

namespace orvo {

// Nothing when the controller cannot be asked.
std::optional<DriveIdentity> IdentifyNvmeDrive(EFI_HANDLE drive, DevicePathView path);

}  // namespace orvo
