// The platform's Legacy BIOS, where it has one, and the devices that it can boot.
#pragma once

#include <optional>
#include <span>

#include "platform/uefi/device_path.h"
#include "platform/uefi/legacy_bios.h"

namespace orvo {

// Ends the path of a drive that only the Legacy BIOS can read: bus, device, function, drive number.
inline constexpr NodeKind kLegacyDriveNode{BBS_DEVICE_PATH, 0x09};

EFI_STATUS LocateLegacyBios(EFI_LEGACY_BIOS_PROTOCOL*& found);

// The platform's own tables: a priority written here is the one that it boots by.
struct BbsInfo {
  std::span<BBS_TABLE> devices;
  std::span<const HDD_INFO> channels;

  // Null for an index that the table does not have.
  BBS_TABLE* Find(uint16_t index) const {
    return index < devices.size() ? &devices[index] : nullptr;
  }
  std::optional<DevicePathView> PathOf(uint16_t index) const;
};

EFI_STATUS GetBbsInfo(BbsInfo& info);

}  // namespace orvo
