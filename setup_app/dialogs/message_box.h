// The modal message box of the graphical setup.
#pragma once

#include <string_view>

#include "platform/protocols/post_screen.h"
#include "resources/text.h"

namespace orvo {

// True for "Ok" or "Yes". Any type but kOk and kYesNo has "Ok" and "Cancel".
bool ShowMessageBox(std::u16string_view title, std::u16string_view message, BoxType type);
bool ShowMessageBoxIdText(Text title, std::u16string_view message, BoxType type);
bool ShowMessageBoxIds(Text title, Text message, BoxType type);

// The post-screen protocol's member while the setup runs.
EFI_STATUS EFIAPI ShowTextMessageBox(const char16_t* title, const char16_t* text, BoxType type,
                                     uint8_t* button);

}  // namespace orvo
