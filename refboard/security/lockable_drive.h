// Gives the first SATA disk the ATA security that QEMU's disks lack. While it is locked its blocks
// cannot be read or written. The log tells of each command, in lines that start with "drive: ".
//
//   drive-user-password, drive-master-password   in upper case; what it has until one is changed
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

EFI_STATUS StartLockableDrive();

// Once the disks are connected: has the setup driver unlock it.
void AnnounceLockableDrive();

}  // namespace orvo::refboard
