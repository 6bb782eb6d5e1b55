// Any archive, and any name for a sound one: what is unpacked is named as a file in the root.
#include "netupdate/ascii.h"
#include "netupdate/files/unzip.h"
#include "tests/fuzz/check.h"
#include "tests/support/fake_firmware.h"
#include "tests/support/wire.h"

namespace orvo::test {
namespace {

void Unpack(ByteView archive) {
  constexpr size_t kLimit = 1 << 16;
  UnzippedRom rom;
  if (Failed(UnzipRom(archive, kLimit, rom))) return Check(!rom.image);
  const std::u16string& name = rom.outFileName;
  Check(rom.image && rom.image.size() <= kLimit);
  Check(name == kDefaultDownloadFileName ||
        (name.size() <= 127 && name != u".." && name.find_first_of(u"\\/:") == name.npos));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FakeFirmware firmware;
  Unpack({data, size});
  Unpack(Zip(AsText({data, size}), Wire("'image'")));
  return 0;
}

}  // namespace orvo::test
