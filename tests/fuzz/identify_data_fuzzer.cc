// Any bytes as a drive's identify data: its model is fit to be shown.
#include "board/information/identify_data.h"
#include "tests/fuzz/check.h"

namespace orvo::test {
namespace {

constexpr size_t kLongestModel = 40;

void Fuzz(ByteView input) {
  const std::optional<DriveIdentity> drive = ParseIdentifyData(input);
  Check(drive.has_value() == (input.size() >= kIdentifyDataSize));
  if (!drive) return;
  Check(drive->model.size() <= kLongestModel && !drive->model.ends_with(' '));
  for (const char c : drive->model) Check(c >= ' ' && c <= '~');
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::Fuzz({data, size});
  return 0;
}
