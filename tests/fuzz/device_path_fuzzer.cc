// Any bytes: a path that passes the check can be walked, cut and rebuilt.
#include "platform/uefi/device_path.h"
#include "tests/fuzz/check.h"

namespace orvo::test {
namespace {

size_t CountNodes(DevicePathView path) {
  size_t count = 0;
  // The loop does not visit the end node, so the sum starts with its size, that of one bare
  // header. Only then can it equal the length of the whole path.
  size_t size = sizeof(EFI_DEVICE_PATH_PROTOCOL);
  for (const DevicePathNode node : path) {
    Check(path.From(node).front().bytes.data() == node.bytes.data());
    size += node.bytes.size();
    ++count;
  }
  Check(size == path.bytes().size());
  return count;
}

void Fuzz(ByteView input) {
  const std::optional<DevicePathView> path = DevicePathView::Check(input);
  if (!path) return;
  // The first copy must lose its end node in the join. Were it kept, a walk would stop there and
  // count n nodes instead of 2n.
  const DevicePath twice = ConcatDevicePaths(*path, *path);
  Check(DevicePathView::Check(twice.view().bytes()) == twice.view());
  Check(CountNodes(twice.view()) == 2 * CountNodes(*path));
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::Fuzz({data, size});
  return 0;
}
