// The names of status codes, for messages and the log.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

// "EFI_NOT_FOUND" and the like; null for a status that has no name.
const char* StatusName(EFI_STATUS status);

}  // namespace orvo
