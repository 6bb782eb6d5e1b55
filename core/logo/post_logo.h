// The logo screen: the board's logo, its badges and the prompt.
#pragma once

#include <string>

#include "platform/protocols/post_screen.h"
#include "platform/uefi/bytes.h"

namespace orvo {

// The files of the firmware volumes that hold the pictures, as BMP or JPEG.
inline constexpr EFI_GUID kPostLogoFile = Guid("7BB28B99-61BB-11D5-9A5D-0090273FC14D");
inline constexpr EFI_GUID kSmallLogoFile = Guid("63819805-67BB-46EF-AA8D-1524A19A01E4");
inline constexpr EFI_GUID kHighResPromptFile = Guid("88EAB212-C64F-4DE0-B83C-0DBE614EEACC");

// The default and first handler of HOOK_DRAW_POST_LOGO.
void ShowPostLogo();

// On such a screen the system font is too small to read, so the prompt is a picture.
bool IsHighResolutionScreen();
void DrawHighResPrompt();

// Each draws where the prompt stands: a text in its colours, or the picture of a file.
void DrawPromptLine(const std::u16string& text);
void DrawPromptImage(ByteView file);

EFI_STATUS EFIAPI DrawPostText(const char16_t* text, intptr_t x, intptr_t y,
                               ImageAlignment alignment, Pixel foreground, Pixel background);

// Draws at the top left of the text screen, and returns how many of its rows that covers.
size_t DrawSmallLogo();

}  // namespace orvo
