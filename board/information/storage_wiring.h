// How the channels of the processor's and the chipset's storage controllers are wired to the
// board's connectors.
#pragma once

#include "platform/uefi/device_path.h"

namespace orvo {

struct StorageController {
  bool is_chipset = false;
  bool in_ide_mode = false;
  uint8_t root_function = 0;  // Of the first PCI node on the way to it.
  uint8_t m2_channel = 0;     // Of the processor's controller.

  // The connector of a drive, by what its driver says of it.
  std::optional<uint8_t> PortOf(uint32_t channel, uint32_t device) const;
  // An NVMe drive has no channel: the processor's M.2 socket is the one wired to its PCIe lanes.
  std::optional<uint8_t> NvmePort() const;
};

// EFI_NOT_FOUND for a drive on any other controller. EFI_UNSUPPORTED when the processor or the
// chipset is not one that the board is made for.
EFI_STATUS FindStorageController(DevicePathView drive, StorageController& controller);

// Whether the drive's controller is an AHCI or NVMe one other than the chipset's own.
bool IsOffChipsetStorageController(DevicePathView drive);

}  // namespace orvo
