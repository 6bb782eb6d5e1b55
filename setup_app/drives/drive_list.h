// The machine's file-system volumes, named by their position: fs0:, fs1: and so on.
//
// Each page keeps a list of its own, so that its names hold while drives come and go.
#pragma once

#include <string>
#include <vector>

#include "platform/uefi/types.h"

namespace orvo {

struct DriveList {
  struct Volume {
    EFI_HANDLE handle;
    std::u16string short_label;  // "fs2:\", the path of its root.
    std::u16string sized_label;  // "fs2:\ [62 MB]"
  };

  struct UsbVolume {
    std::u16string short_label;
    std::u16string sized_label;  // "fs0:\ [USB 62 MB]", numbered among the USB volumes.
  };

  std::vector<Volume> volumes;
  std::vector<UsbVolume> usb_volumes;  // Those that can be opened, and no CD-ROM.
};

// EFI_UNSUPPORTED, and an empty list, when the machine has no volume.
EFI_STATUS OpenDriveList(DriveList& list);
void CloseDriveList(DriveList& list);

}  // namespace orvo
