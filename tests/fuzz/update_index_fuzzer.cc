// Any index: the summary is the newest entry, and its path can do nothing to a request.
#include "netupdate/ascii.h"
#include "netupdate/files/update_index.h"
#include "tests/fuzz/check.h"
#include "tests/support/fake_firmware.h"

namespace orvo::test {

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FakeFirmware firmware;
  const UpdateIndex index = AnalyzeIdx(AsText({data, size}));
  for (const UpdateIndexEntry& entry : index.entries) {
    Check(entry.Version <= index.summary().Version && !entry.Name.empty());
    const std::string path = DownloadPathOf(entry).value_or("/");
    Check(path.starts_with('/') && path.find_first_of(" \r\n") == path.npos);
  }
  return 0;
}

}  // namespace orvo::test
