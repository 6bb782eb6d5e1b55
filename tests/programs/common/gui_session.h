// The start of the toolkit in a test program.
#pragma once

#include "platform/uefi/graphics_output.h"

namespace orvo::test {

void SetDesignMode(EFI_GRAPHICS_OUTPUT_PROTOCOL& graphics);

// With the board's pictures, pointer and fonts, where it has them.
void OpenToolkit(EFI_GRAPHICS_OUTPUT_PROTOCOL& graphics);

}  // namespace orvo::test
