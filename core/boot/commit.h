// The save: writes what the user has changed in the variable cache.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

// Writes each variable that differs from its stored value once, and no other. After a failed write
// it goes on with the rest and returns the first error. EFI_ABORTED, with nothing written, when a
// form does not allow its values to be submitted.
EFI_STATUS CommitChangedVariables();

}  // namespace orvo
