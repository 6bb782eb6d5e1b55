// Damaged setup data: it is refused, or it binds and its forms can be used. The input is a
// list of changes to a small blob that is sound.
#include "core/setup_data/engine_tables.h"
#include "core/variables/question_values.h"
#include "tests/fuzz/check.h"
#include "tests/fuzz/damage.h"
#include "tests/host/core/small_board.forms.h"
#include "tests/support/fake_firmware.h"
#include "tests/support/forms/forms_user.h"

namespace orvo::test {
namespace {

void Fuzz(ByteView changes) {
  FakeFirmware firmware;
  if (Failed(LoadSetupDataBlob(Damage(small_board_forms::kSetupData, changes)))) return;
  BindSetupDataBlob();
  if (Failed(LoadVariableCache())) return;
  for (const BuildTimePage& page : BuildTimeData().pages) {
    Check(page.record.formset < Tables().formset_ids.size());
    for (const BuildTimeControl& control : page.controls) {
      Check(GetVariableByIndex(control.record.variable) != nullptr);
      ReadCachedValue<uint8_t>(control.record.variable);
    }
  }
  firmware.hii.Add(small_board_forms::kPackageList);
  OpenForms();
  LookAtEverything();
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::Fuzz({data, size});
  return 0;
}
