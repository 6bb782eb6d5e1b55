// The two dialogs that list changes: those about to be saved, and those of the last save.
#pragma once

namespace orvo {

// "Ok" saves, records the list and resets the machine.
void OpenSaveResetConfirm();

void OpenLastModifiedPage();

}  // namespace orvo
