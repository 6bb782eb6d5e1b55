// The disks and removable media that hold something to boot.
#pragma once

#include <vector>

#include "platform/uefi/load_option.h"

namespace orvo::refboard {

// The file systems that have the removable-media file, those on fixed disks first.
std::vector<EFI_HANDLE> BootableVolumes();

// A fixed disk's option names partition and file, so it survives a move to another port. A
// removable medium's names the whole way to its file system.
std::vector<LoadOption> MediaOffers();

}  // namespace orvo::refboard
