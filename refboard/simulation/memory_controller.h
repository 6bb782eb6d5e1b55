// The memory controller's timing registers, in the older and in the newer layout.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

// They hold the timings that the memory runs with. The command "dram a|b OFFSET VALUE" changes one
// register of a channel, in the layout of the board's readout path.
EFI_STATUS StartMemoryController();

}  // namespace orvo::refboard
