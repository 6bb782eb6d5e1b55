// Logs each write to a non-volatile variable, to show what wears the flash.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

EFI_STATUS StartWriteTrace();

}  // namespace orvo::refboard
