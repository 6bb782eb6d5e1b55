// The flash protocol. The board's driver holds it, and so does the one that an update carries.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

EFI_STATUS StartFlashDriver();

}  // namespace orvo::refboard
