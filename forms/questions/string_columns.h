// How many columns of the text screen an HII string takes. A missing string takes none.
#pragma once

#include "platform/uefi/hii.h"

namespace orvo {

size_t StringColumns(EFI_HII_HANDLE package, EFI_STRING_ID id);

// Lines end at CR LF.
size_t WidestLineColumns(EFI_HII_HANDLE package, EFI_STRING_ID id);

}  // namespace orvo
