// The start page: five tiles, which the user can rearrange.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

// Makes it the current page.
void OpenStartPage();

// Stores the order of the tiles, if the page has been shown.
EFI_STATUS WriteLayoutOrder();

}  // namespace orvo
