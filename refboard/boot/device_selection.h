// Boot-device selection: the board's last phase, which the loader enters once every driver of the
// volume has started.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

struct DeviceSelectionProtocol {
  static constexpr EFI_GUID kGuid = Guid("A94C27E0-5B18-4F6D-9D72-0E3B86C5F1A4");

  // Returns when there is nothing left to boot.
  void(EFIAPI* Enter)();
};

EFI_STATUS StartDeviceSelection();

}  // namespace orvo::refboard
