// The command "variable NAME", which shows what no look at the flash can: volatile variables too.
// For each variable of that name the log gets "variable: VENDOR ATTRIBUTES BYTES" in hexadecimal.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

EFI_STATUS StartVariableInspection();

}  // namespace orvo::refboard
