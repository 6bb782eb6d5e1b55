// The bar on the logo screen by which the platform shows how far POST has come.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

// Members of the post-screen protocol. The width is rounded down to a multiple of the steps.
EFI_STATUS EFIAPI InitProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps);
EFI_STATUS EFIAPI StepProgressBar();

// Steps are counted but not drawn until this is called, when the logo is up.
void RevealProgressBar();

}  // namespace orvo
