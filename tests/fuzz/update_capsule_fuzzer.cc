// Any bytes, as a list of hand-off blocks and as a capsule: the walk ends, and an image lies inside
// its capsule and is as long as it claims.
#include "board/services/update_capsule.h"
#include "platform/protocols/update_capsule.h"
#include "platform/uefi/hob.h"
#include "tests/fuzz/check.h"

namespace orvo::test {
namespace {

void Fuzz(ByteView input) {
  size_t count = 0;
  for (ByteView hobs = input; GetNextCapsuleHob(hobs);) {
    Check(++count <= input.size() / sizeof(EFI_HOB_UEFI_CAPSULE));
  }

  const ByteView image = UpdateImageIn(input, FW_UPDATE_CAPSULE_GUID);
  if (image.empty()) return;
  Check(image.size() <= input.size() && &image.back() == &input.back());
  ByteReader in(image);
  Check(in.Read<EFI_CAPSULE_HEADER>().CapsuleImageSize <= image.size() && in.ok());
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::Fuzz({data, size});
  return 0;
}
