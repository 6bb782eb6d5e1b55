// Keeps the rows of the board's forms that show the running machine up to date: the monitor tab's
// readings, and what the other tabs say of the processor and the memory. A row whose protocol is
// absent stays at "N/A".
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

EFI_STATUS StartLiveTexts();

}  // namespace orvo::refboard
