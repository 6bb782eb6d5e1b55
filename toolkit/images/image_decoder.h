// PNG, JPEG and BMP files as bitmaps for the canvas.
#pragma once

#include <SkBitmap.h>

#include <string_view>

#include "platform/uefi/bytes.h"

namespace orvo {

// Gives a null bitmap when the file is damaged, or larger than any screen could use.
using ImageDecoder = SkBitmap (*)(ByteView file);

// By the file's signature. Null for a format that there is no decoder for.
ImageDecoder ImageDecoderFactory(ByteView file);

SkBitmap DecodeImage(ByteView file);

// By a name of the file layer.
SkBitmap DecodeImageFile(std::string_view path);

}  // namespace orvo
