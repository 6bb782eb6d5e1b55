// The dialog that asks before an action: a title, a question, "Ok" and "Cancel". It is a page of
// the main loop, so opening it returns at once.
#pragma once

#include "core/dialogs/message_boxes.h"
#include "setup_app/dialogs/confirmed_actions.h"

namespace orvo {

// The text mode asks with the same records.
using DialogText = MessageBoxPrompt;

void OpenCommonDialog(const DialogText& text, DialogAction action);

}  // namespace orvo
