// The glyphs that POST, the text dialogs and the text-mode setup need beyond the platform's
// Latin-1: the rest of the nine languages.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

// Adds them to the HII database, where the text console and the font protocol find them.
EFI_STATUS StartConsoleFont();

}  // namespace orvo::refboard
