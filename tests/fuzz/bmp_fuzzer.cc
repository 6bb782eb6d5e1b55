// Any file: it is refused, and named so in the log, or gives no more pixels than it has bits.
#include "core/image/bmp.h"

#include <string_view>

#include "core/image/refusals.h"
#include "tests/fuzz/check.h"
#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

void Fuzz(ByteView file) {
  FakeFirmware firmware;
  Bitmap bitmap;
  Check(DecodeBmpImage(file, bitmap) == (bitmap ? EFI_SUCCESS : EFI_UNSUPPORTED));
  Check(firmware.pool.largest_request() <= file.size() * 8 * sizeof(Pixel));
  if (!bitmap && IsBmp(file)) {
    Check(std::string_view(RefusedImageKind(file)).find("BMP") != std::string_view::npos);
  }
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::Fuzz({data, size});
  return 0;
}
