// A short text for a device path, where a device has no better name.
#pragma once

#include <string>

#include "platform/uefi/device_path.h"

namespace orvo {

// "PCI(1F|2)\ATA(Pri,Ma)\HD(Part1,Sig0A0B0C0D)". A very long one is cut.
std::u16string DevicePathToDisplayText(DevicePathView path);

}  // namespace orvo
