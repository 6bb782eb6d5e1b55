// The processor's name, and the clocks and voltages that the stored settings give the board.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

// Sets those readings, as at power-on. The core voltage moves with the load, so it is returned.
int32_t ApplyStoredTuning();

// The switch "processor-brand" gives another name.
EFI_STATUS StartProcessorName();

}  // namespace orvo::refboard
