// The two JPEG decoders. Both take baseline colour files whose chroma is at full resolution (4:4:4)
// or halved both ways (4:2:0).
//
// Any other file, or one that is cut short, gives EFI_UNSUPPORTED and an empty pool
// EFI_OUT_OF_RESOURCES; the bitmap is then as it was. Damage within the picture's data only gives
// wrong pixels.
#pragma once

#include "core/image/bitmap.h"

namespace orvo {

// Looks at the signature only.
bool IsJpeg(ByteView file);

// For POST. It honours restart intervals.
EFI_STATUS DecodeJpegImage(ByteView file, Bitmap& bitmap);

// For the graphical setup. It takes only JFIF files without restart intervals.
EFI_STATUS JpegRgbDecode(ByteView file, RgbBitmap& bitmap);

}  // namespace orvo
