// Any file in the placeholder's place on a drive gives no picture, or one that can be read whole.
#include <zlib.h>

#include "tests/fuzz/check.h"
#include "tests/support/fake_drive.h"
#include "tests/support/fake_firmware.h"
#include "toolkit/images/image_decoder.h"

namespace orvo::test {
namespace {

// Without this, nearly every change to a PNG file would end at its chunk's checksum.
void MendPngChecksums(Bytes& file) {
  constexpr size_t kSignatureSize = 8;
  constexpr size_t kFieldSize = 4;
  if (file.empty() || file[0] != 0x89) return;
  for (size_t at = kSignatureSize; at + 3 * kFieldSize <= file.size();) {
    const size_t size = __builtin_bswap32(ByteReader(Clip(ByteView(file), at)).U32());
    const size_t checksum_at = at + 2 * kFieldSize + size;
    if (checksum_at + kFieldSize > file.size()) return;
    const uint32_t checksum =
        __builtin_bswap32(crc32(0, &file[at + kFieldSize], kFieldSize + size));
    CopyBytes(Clip(MutableBytes(file), checksum_at), BytesOf(checksum));
    at = checksum_at + kFieldSize;
  }
}

void Fuzz(ByteView file) {
  FakeFirmware firmware;
  FakeDrive drive;
  MendPngChecksums(drive.files[u"\\invalid.png"] = ToBytes(file));
  const SkBitmap picture = DecodeImageFile("file://invalid.png");
  Check(drive.open_files == 0);
  if (picture.isNull()) return;
  const SkAutoLockPixels lock(picture);
  Check(picture.colorType() == kN32_SkColorType && picture.getSize() <= 4096 * 4096 * 4);
  const SkColor corner = picture.getColor(picture.width() - 1, picture.height() - 1);
  Check(!picture.isOpaque() || SkColorGetA(corner) == 0xFF);
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::Fuzz({data, size});
  return 0;
}
