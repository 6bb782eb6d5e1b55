// Questions that their driver has read anew by signalling an event group. The signal only marks the
// question; the work is done from the main loop, where nothing is interrupted.
#pragma once

#include "core/setup_data/records.h"

namespace orvo {

// For a control at its lasting address, with a REFRESH_ID in its scope.
EFI_STATUS CreateRefreshEvent(const ControlRecord& control);

void RefreshSignalledControls();

// Those of one formset, or all.
void CloseRefreshEvents(EFI_HII_HANDLE handle);
void CloseRefreshEvents();

}  // namespace orvo
