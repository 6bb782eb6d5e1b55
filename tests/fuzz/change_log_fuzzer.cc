// Any bytes as the stored change log: what is read of them can be listed, and stored again as it
// is.
#include "setup_app/changes/change_list.h"
#include "setup_app/changes/change_log.h"
#include "tests/fuzz/check.h"
#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

void Fuzz(ByteView stored) {
  FakeFirmware firmware;
  firmware.variables.size_limit = SIZE_MAX;
  const std::vector<std::u16string> lines = ParseChangeLog(stored);
  for (const std::u16string& line : lines)
    Check(!line.empty() && line.size() <= kLongestChangeLine);
  Check(!Failed(WriteChangeLog(lines)) && ReadChangeLog() == lines);
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::Fuzz({data, size});
  return 0;
}
