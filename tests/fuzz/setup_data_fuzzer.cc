// Damaged setup data: it is refused, or it binds and its variables can be loaded. The input is a
// list of changes to a small blob that is sound.
#include "core/setup_data/engine_tables.h"
#include "core/variables/question_values.h"
#include "tests/fuzz/check.h"
#include "tests/host/core/small_board.forms.h"
#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

Bytes Damage(ByteView changes) {
  Bytes blob = ToBytes(small_board_forms::kSetupData);
  ByteReader in(changes);
  const size_t cut = in.U16();
  while (!in.at_end()) {
    const size_t offset = in.U16() % blob.size();
    CopyBytes(Clip(MutableBytes(blob), offset), in.Take(in.U8() % 8));
  }
  return ToBytes(Clip(ByteView(blob), 0, blob.size() - cut % blob.size()));
}

void Fuzz(ByteView changes) {
  FakeFirmware firmware;
  if (Failed(LoadSetupDataBlob(Damage(changes)))) return;
  BindSetupDataBlob();
  if (Failed(LoadVariableCache())) return;
  for (const BuildTimePage& page : BuildTimeData().pages) {
    Check(page.record.formset < Tables().formset_ids.size());
    for (const BuildTimeControl& control : page.controls) {
      Check(GetVariableByIndex(control.record.variable) != nullptr);
      ReadCachedValue<uint8_t>(control.record.variable);
    }
  }
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::Fuzz({data, size});
  return 0;
}
