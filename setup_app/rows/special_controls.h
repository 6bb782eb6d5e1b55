// The links of the board's forms that act: they boot something, open one of the setup's own
// dialogs, or choose the drive, device group or driver that the next form speaks of.
#pragma once

#include "core/setup_data/records.h"

namespace orvo {

// True when that was all the link does; otherwise its destination is to be opened.
bool RunSpecialControl(ControlRecord& control);

}  // namespace orvo
