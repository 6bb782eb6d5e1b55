// The modal dialog that asks for one line of text.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/uefi/hii.h"

namespace orvo {

// Nothing when the user cancels.
std::optional<std::u16string> RunEditBox(std::u16string_view prompt, std::u16string_view help,
                                         std::u16string_view text, size_t max_length);

// For the board's modules. The last element of `text` is for the terminator; cancelling leaves the
// text as it is and gives EFI_ABORTED. Without a package the prompt and the help are the setup's
// own.
EFI_STATUS RunEditBox(EFI_HII_HANDLE package, EFI_STRING_ID prompt, EFI_STRING_ID help,
                      std::span<char16_t> text);

}  // namespace orvo
