// The message boxes of the text screen. The Text... functions stand behind the members of the
// post-screen protocol, and take their arguments as other drivers pass them.
#pragma once

#include "core/strings/hii_strings.h"
#include "platform/protocols/post_screen.h"

namespace orvo {

struct MessageBoxPrompt {
  constexpr MessageBoxPrompt(Text title, Text message)
      : title(StringId(title)), message(StringId(message)) {}
  constexpr MessageBoxPrompt(EFI_STRING_ID title, EFI_STRING_ID message,
                             EFI_HII_HANDLE package = nullptr)
      : title(title), message(message), package(package) {}

  EFI_STRING_ID title;  // In our own package; 0 for none.
  EFI_STRING_ID message;
  EFI_HII_HANDLE package = nullptr;  // Of the message; null for our own.
};

// Answers the chosen button: 0 confirms, ESC gives 1, and a box that cannot be shown
// kNoButtonChosen.
uint8_t ShowConfirmationBox(const MessageBoxPrompt& prompt, BoxType type);

EFI_STATUS TextMessageBox(const char16_t* title, const char16_t* text, BoxType type,
                          uint8_t* button);

// Ends with a button or one of the keys, and sets only the result that it ended with. A box without
// buttons and without keys ends with any key.
EFI_STATUS TextMessageBoxEx(const char16_t* title, const char16_t* text, const char16_t* legend,
                            uint32_t style, BoxType type, const EFI_STRING_ID* buttons,
                            uint16_t button_count, const DialogKey* keys, uint16_t key_count,
                            uint8_t* button, DialogKey* key);

// Returns at once. With `seconds` the box goes away by itself, or when `timer` is signalled.
EFI_STATUS TextInfoBox(const char16_t* title, const char16_t* text, size_t seconds,
                       EFI_EVENT* timer);

// An update waits 50 ms for a key, and leaves `key` alone if none comes.
EFI_STATUS TextProgressBox(ProgressOperation operation, const char16_t* title, const char16_t* text,
                           const char16_t* legend, size_t percent, void** box, DialogKey* key);

}  // namespace orvo
