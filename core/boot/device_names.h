// Names for boot options and the drives behind them.
#pragma once

#include <optional>
#include <string>

#include "core/boot/load_options.h"

namespace orvo {

// For a legacy option, the name of its first device.
std::u16string GetOptionDisplayName(const BootOptionRecord& option);

// The disk that holds a partition; any other handle is its own.
EFI_HANDLE WholeDiskHandle(EFI_HANDLE handle);

// " (953869MB) " for the disk on the path, if it has a medium.
std::optional<std::u16string> GetBlockDeviceText(DevicePathView path);

// The same, but only for a path over a bus that disks sit on.
std::optional<std::u16string> DeviceSizeTextFromPath(DevicePathView path);

// What the drivers call the disk; empty when none says.
std::u16string DeviceDisplayName(EFI_HANDLE handle);

// The description with the drive's port and model, for a path that starts with a partition.
std::optional<std::u16string> BuildBootOptionName(DevicePathView path,
                                                  std::u16string_view description);

// A handler of HOOK_BEFORE_SETUP. The variables keep their descriptions.
void RenameBootOptions();

std::u16string WithoutTrailingBlanks(std::u16string_view text);

}  // namespace orvo
