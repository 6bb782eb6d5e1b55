#include "toolkit/images/image_decoder.h"

#include <SkCodec.h>
#include <SkColorPriv.h>
#include <SkStream.h>

#include "core/image/bmp.h"
#include "core/image/jpeg.h"
#include "core/image/jpeg_markers.h"
#include "toolkit/files/file_stream.h"
#include "toolkit/render/drawing.h"

namespace orvo {
namespace {

// Any drive that is plugged in can supply a picture.
constexpr size_t kLargestSide = 4096;
constexpr size_t kLargestFile = 64 << 20;

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool IsTooLarge(size_t width, size_t height) { return std::max(width, height) > kLargestSide; }

// Every decoder writes each pixel, or gives up and drops the bitmap.
SkBitmap AllocatePicture(size_t width, size_t height) {
  if (IsTooLarge(width, height)) return {};
  return AllocateBitmapToFill({static_cast<int>(width), static_cast<int>(height)});
}

template <typename PixelType>
SkBitmap ToOpaqueBitmap(const BasicBitmap<PixelType>& decoded) {
  SkBitmap bitmap = AllocatePicture(decoded.width(), decoded.height());
  if (bitmap.isNull()) return {};
  const SkAutoLockPixels lock(bitmap);
  uint32_t* out = bitmap.getAddr32(0, 0);
  for (const PixelType& pixel : decoded.pixels()) {
    *out++ = SkPackARGB32(kOpaqueAlpha, pixel.Red, pixel.Green, pixel.Blue);
  }
  bitmap.setAlphaType(kOpaque_SkAlphaType);
  return bitmap;
}

SkBitmap BmpImageDecoder(ByteView file) {
  Bitmap decoded;
  return Failed(DecodeBmpImage(file, decoded)) ? SkBitmap() : ToOpaqueBitmap(decoded);
}

SkBitmap JpegImageDecoder(ByteView file) {
  const std::optional<JpegFrame> frame = JpegRgbParseMarkers(file);
  if (!frame || IsTooLarge(frame->width, frame->height)) return {};
  RgbBitmap decoded;
  return Failed(JpegRgbDecode(file, decoded)) ? SkBitmap() : ToOpaqueBitmap(decoded);
}

SkBitmap PngImageDecoder(ByteView file) {
  const std::unique_ptr<SkCodec> codec(
      SkCodec::NewFromStream(new SkMemoryStream(file.data(), file.size(), /*copyData=*/false)));
  if (!codec) return {};
  SkBitmap bitmap = AllocatePicture(codec->getInfo().width(), codec->getInfo().height());
  if (bitmap.isNull()) return {};
  const SkAutoLockPixels lock(bitmap);
  if (codec->getPixels(bitmap.info(), bitmap.getPixels(), bitmap.rowBytes()) != SkCodec::kSuccess) {
    return {};
  }
  // An opaque picture is copied, not blended, and spares the painting of what it hides.
  if (codec->getInfo().isOpaque() || SkBitmap::ComputeIsOpaque(bitmap)) {
    bitmap.setAlphaType(kOpaque_SkAlphaType);
  }
  return bitmap;
}

}  // namespace

ImageDecoder ImageDecoderFactory(ByteView file) {
  if (IsJpeg(file)) return JpegImageDecoder;
  if (SameBytes(Clip(file, 0, kPngSignature.size()), kPngSignature)) return PngImageDecoder;
  return IsBmp(file) ? BmpImageDecoder : nullptr;
}

SkBitmap DecodeImage(ByteView file) {
  const ImageDecoder decoder = ImageDecoderFactory(file);
  return decoder != nullptr ? decoder(file) : SkBitmap();
}

SkBitmap DecodeImageFile(std::string_view path) {
  const std::unique_ptr<FileStream> stream = OpenFileByName(path);
  if (!stream || stream->size() > kLargestFile) return {};
  Buffer file = Buffer::Allocate(stream->size());
  file.Truncate(FileStreamRead(*stream, file.bytes()));
  return DecodeImage(file.view());
}

}  // namespace orvo
