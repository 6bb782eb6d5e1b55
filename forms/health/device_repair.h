// Repairs a device from which a boot image could not be loaded.
#pragma once

#include "platform/uefi/device_path.h"

namespace orvo {

// Succeeds only when the device is healthy afterwards.
EFI_STATUS RepairDeviceHealth(DevicePathView path);

// Whether the handle uses one that reports its health, directly or through other drivers.
bool IsHandleUnderHealthDriver(EFI_HANDLE handle);

}  // namespace orvo
