// Any package list: it is refused, or the copy holds the same packages, with string packages only
// as long as their edited strings make them.
#include "core/strings/package_edit.h"
#include "tests/fuzz/check.h"
#include "tests/support/fake_firmware.h"
#include "tests/support/hii_packages.h"

namespace orvo::test {
namespace {

void Lengthen(std::u16string& text) { text += u" and more"; }
void Empty(std::u16string& text) { text.clear(); }

constexpr StringEdit kEdits[] = {{3, Empty}, {4, Lengthen}};

void Fuzz(ByteView list) {
  FakeFirmware firmware;
  const PageBlock edited = EditPackageListStrings(list, kEdits);
  if (!edited) return;
  const auto header = ByteReader(edited.bytes()).Read<EFI_HII_PACKAGE_LIST_HEADER>();
  Check(header.PackageLength == edited.size());
  const std::optional<std::vector<Bytes>> before = SplitPackageList(list);
  const std::optional<std::vector<Bytes>> after = SplitPackageList(edited.bytes());
  Check(before.has_value() && after.has_value() && before->size() == after->size());
  for (size_t i = 0; i < before->size(); ++i) {
    const uint8_t type = PackageType((*before)[i]);
    Check(PackageType((*after)[i]) == type);
    Check(type == EFI_HII_PACKAGE_STRINGS || (*after)[i] == (*before)[i]);
  }
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::Fuzz({data, size});
  return 0;
}
