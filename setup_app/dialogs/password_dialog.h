// The dialog in which the password of a question is set, changed or cleared. What was typed is
// wiped as soon as the dialog is left, whichever way.
#pragma once

#include "core/setup_data/records.h"

namespace orvo {

void OpenPasswordDialog(const ControlRecord& question);

// For the common dialogs that follow it, and about the question for which it was last opened.
void ReopenPasswordDialog();
void ClearPasswordOfDialog();

}  // namespace orvo
