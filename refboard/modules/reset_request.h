// The board's request for a reset, which the setup carries out once the logo is up. It is made in
// every second boot: a "cold" one, or as the switch "reset-request" says a "warm" one.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

EFI_STATUS StartResetRequest();

}  // namespace orvo::refboard
