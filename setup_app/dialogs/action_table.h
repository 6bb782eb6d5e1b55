// The setup actions that the board's forms name by their keys, and the dialogs that ask before
// them.
#pragma once

#include "core/setup_data/setup_action.h"

namespace orvo {

// False when the table has no such key.
bool RunSetupAction(SetupAction action);

void OpenSaveExitDialog();
void OpenExitNoSaveDialog();
void OpenResetNoSaveDialog();
void OpenSaveValuesDialog();
void OpenLoadPreviousDialog();
void OpenLoadDefaultsDialog();
void OpenSaveUserDefaultsDialog();
void OpenRestoreUserDefaultsDialog();

}  // namespace orvo
