// The processor's name, as the board's firmware records it. The switch "processor-brand" gives
// another.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

EFI_STATUS StartProcessorName();

}  // namespace orvo::refboard
