// The screen, the pointer, the fonts and the pictures, for as long as a setup runs.
#pragma once

#include "platform/uefi/graphics_output.h"

namespace orvo {

// The first mode that is 1024 wide. An adapter without one keeps its mode, and the pages are
// scaled.
void SetGopMode1024(EFI_GRAPHICS_OUTPUT_PROTOCOL& graphics);

// It does without a pointer, and without the board's fonts and pictures.
EFI_STATUS OpenGuiScreen(EFI_GRAPHICS_OUTPUT_PROTOCOL& graphics);

// Frees every page and all that OpenGuiScreen took, and leaves the screen black.
void StopGui();

}  // namespace orvo
