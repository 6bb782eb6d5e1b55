// The Console Control protocol. The platform's text console draws in either mode; in graphics mode
// its cursor is off. The lock holds back Simple Text Input only, not the key-code protocol.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

EFI_STATUS StartConsoleControl();

}  // namespace orvo::refboard
