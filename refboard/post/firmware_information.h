// The board's record of its firmware's version. The switch "firmware-version" gives another, in the
// shape "1.00.0100 2018".
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

EFI_STATUS StartFirmwareInformation();

}  // namespace orvo::refboard
