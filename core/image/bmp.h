// The BMP decoder of POST: uncompressed, bottom-up files of 1, 4, 8, 24 or 32 bits to a pixel.
#pragma once

#include "core/image/bitmap.h"

namespace orvo {

// Looks at the signature only.
bool IsBmp(ByteView file);

// EFI_UNSUPPORTED for any other file and for one that is cut short, or EFI_OUT_OF_RESOURCES. After
// a failure the bitmap is as it was.
EFI_STATUS DecodeBmpImage(ByteView file, Bitmap& bitmap);

}  // namespace orvo
