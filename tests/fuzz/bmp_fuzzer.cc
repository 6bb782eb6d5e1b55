// Any file: it is refused, or gives no more pixels than it has bits.
#include "core/image/bmp.h"
#include "tests/fuzz/check.h"
#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

void Fuzz(ByteView file) {
  FakeFirmware firmware;
  Bitmap bitmap;
  Check(DecodeBmpImage(file, bitmap) == (bitmap ? EFI_SUCCESS : EFI_UNSUPPORTED));
  Check(firmware.pool.largest_request() <= file.size() * 8 * sizeof(Pixel));
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::Fuzz({data, size});
  return 0;
}
