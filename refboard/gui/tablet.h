// The pointer device protocol over the virtual machine's USB tablet. It is published once a tablet
// has been connected, and not at all on a machine without one.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

EFI_STATUS StartTablet();

}  // namespace orvo::refboard
