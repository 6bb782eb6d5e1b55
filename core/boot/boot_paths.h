// Finds the devices that short-form device paths stand for.
#pragma once

#include <optional>

#include "platform/uefi/device_path.h"

namespace orvo {

// The full path for one that starts with a partition's node. Nothing when no disk has it.
std::optional<DevicePath> ExpandHardDrivePath(DevicePathView path);

// For a path that starts with a USB class or WWID node: the first file system on a matching device
// whose removable-media file can be loaded. Null when there is none.
EFI_HANDLE FindRemovableMediaHandle(DevicePathView path);

}  // namespace orvo
