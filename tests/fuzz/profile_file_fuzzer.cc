// The reference board's profile files: any bytes, and a sound file with one byte changed.

#include "refboard/profile/profile_file.h"
#include "tests/fuzz/check.h"
#include "tests/support/fake_firmware.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orvo;
  using namespace orvo::refboard;
  const test::FakeFirmware firmware;
  const ByteView input(data, size);
  // The expected size follows the input, so the file built below fits this machine.
  const ProfileOrigin machine{.settings_size = static_cast<uint32_t>(size)};
  test::Check(ParseProfileFile(input, machine).verdict != ProfileVerdict::kLoaded);

  std::vector<uint8_t> file = BuildProfileFile(machine, input);
  test::Check(SameBytes(ParseProfileFile(file, machine).settings, input));
  ByteReader in(input);
  // The mask always has exactly one bit, such as 4 for a byte of 10, so the file really changes.
  // The flip may hit any part within the first 65536 bytes, not just the settings, and must be
  // reported as damage.
  file[in.U16() % file.size()] ^= 1 << in.U8() % 8;
  test::Check(ParseProfileFile(file, machine).verdict == ProfileVerdict::kDamaged);
  return 0;
}
