// The board's extended CMOS, behind its index and data ports. The byte of the board's flags has
// every bit set at power-on.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

// The command "cmos INDEX" logs a byte of it.
EFI_STATUS StartExtendedCmos();

}  // namespace orvo::refboard
