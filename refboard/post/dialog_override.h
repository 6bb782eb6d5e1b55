// A dialog override for a machine that nobody sits at: it logs each dialog, as in
//   override: message box "Title" "Text"
// and answers at once. The switch "dialog-answer" is the button or item that it chooses,
// "dialog-password" what it types into a password box, and "dialog-access" the level that its own
// password check grants.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

EFI_STATUS StartDialogOverride();

}  // namespace orvo::refboard
