// Any file: what both decoders take they see alike, and neither allocates more than it can fill.
// What they refuse the log names as a JPEG of some kind.
#include "core/image/jpeg.h"

#include <string_view>

#include "core/image/refusals.h"
#include "tests/fuzz/check.h"
#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

// The 256 pixels of a unit take at least 12 bits.
constexpr size_t kMostPixelsPerByte = 171;

void Fuzz(ByteView file) {
  FakeFirmware firmware;
  Bitmap post;
  RgbBitmap library;
  Check(DecodeJpegImage(file, post) == (post ? EFI_SUCCESS : EFI_UNSUPPORTED));
  Check(JpegRgbDecode(file, library) == (library ? EFI_SUCCESS : EFI_UNSUPPORTED));
  Check(firmware.pool.largest_request() <= file.size() * kMostPixelsPerByte * sizeof(Pixel));
  if (!post && IsJpeg(file)) {
    Check(std::string_view(RefusedImageKind(file)).find("JPEG") != std::string_view::npos);
  }
  if (!post || !library) return;
  Check(std::equal(post.pixels().begin(), post.pixels().end(), library.pixels().begin(),
                   library.pixels().end(), [](Pixel a, RgbPixel b) {
                     return a == Pixel{b.Blue, b.Green, b.Red};
                   }));
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::Fuzz({data, size});
  return 0;
}
