// A pop-up of several input fields, behind the post-screen protocol's DisplaySelectionPopup.
#pragma once

#include "platform/protocols/post_screen.h"

namespace orvo {

// Enter on the last field stores every field's text; ESC stores none and gives EFI_ABORTED.
// EFI_UNSUPPORTED without a title, or when the fields do not fit on the screen.
EFI_STATUS TextSelectionPopup(EFI_HII_HANDLE strings, EFI_STRING_ID title, PopupFieldItem* fields,
                              uint16_t count, FieldValidator validate);

}  // namespace orvo
