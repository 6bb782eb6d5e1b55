// Configuration access for formsets whose buffers are plain NVRAM variables of the same name and
// GUID. A board may install it on such a formset's driver handle.
#pragma once

#include "platform/uefi/hii.h"

namespace orvo {

EFI_HII_CONFIG_ACCESS_PROTOCOL VariableConfigAccess();

}  // namespace orvo
