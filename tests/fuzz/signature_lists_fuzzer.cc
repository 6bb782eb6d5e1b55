// Any bytes as a key store, with their own start for its default: a store that passes is hashed and
// compared within its bounds.
#include "board/security/signature_lists.h"
#include "refboard/modules/hash_service.h"
#include "tests/fuzz/check.h"
#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

constexpr size_t kSmallestSignature = 17;

void Fuzz(ByteView store) {
  FakeFirmware firmware;
  refboard::StartHashService();
  const std::optional<size_t> count = ValidateSignatureLists(store);
  Check(count.value_or(0) <= store.size() / kSmallestSignature);
  Check(ClassifyKeyStore(store, store.first(store.size() / 2), {}) ==
        (count ? std::optional(KeyStoreState::kDefaultAndMore) : std::nullopt));
  Check(!count || ClassifyKeyStore(store, store, {}) == KeyStoreState::kDefault);
  Check(!count || !ValidateSignatureLists(store.first(store.size() - 1)));
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::Fuzz({data, size});
  return 0;
}
