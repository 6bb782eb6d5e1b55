// The pop-up menu of the text screen, behind the post-screen protocol's DisplayPopupMenu.
#pragma once

#include "platform/protocols/post_screen.h"

namespace orvo {

// `index` is the item to start on, and afterwards the one that was chosen, or with EFI_ABORTED the
// one that was selected. EFI_UNSUPPORTED when no item has a row.
EFI_STATUS TextPopupMenu(EFI_HII_HANDLE strings, EFI_STRING_ID title, EFI_STRING_ID body,
                         PopupMenuItem* items, uint16_t count, uint16_t* index);

}  // namespace orvo
