// The image resource protocol. A package is the volume's raw file of the same GUID.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

EFI_STATUS StartImageResources();

}  // namespace orvo::refboard
