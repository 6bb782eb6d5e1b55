// Formsets that come, change and go in any order, with turns of the main loop in between. After
// each turn the application data agrees with the database.
#include "core/strings/hii_protocols.h"
#include "core/variables/variable_cache.h"
#include "forms/dynamic/dynamic_formsets.h"
#include "forms/model/lookup.h"
#include "forms/model/opcodes.h"
#include "forms/parse/formset_list.h"
#include "tests/fuzz/check.h"
#include "tests/fuzz/forms_alone.h"
#include "tests/host/core/small_board.forms.h"
#include "tests/host/forms/shapes.forms.h"
#include "tests/support/fake_firmware.h"
#include "tests/support/forms/extra.forms.h"
#include "tests/support/forms/extra_replaced.forms.h"
#include "tests/support/forms/forms_user.h"
#include "tests/support/forms/sample.forms.h"

namespace orvo::test {
namespace {

constexpr ByteView kLists[] = {extra_forms::kPackageList, extra_replaced_forms::kPackageList,
                               sample_forms::kPackageList, shapes_forms::kPackageList,
                               small_board_forms::kPackageList};
constexpr size_t kMostSteps = 40;

void Turn(std::span<const EFI_HII_HANDLE> handles) {
  // The notifications must be applied first, because the checks compare the tables with what the
  // database holds now.
  ApplyPackageNotifications();
  Check(StaleRecords().empty());
  for (const EFI_HII_HANDLE handle : handles) {
    // An empty slot has no formset to export.
    if (handle == nullptr) continue;
    const auto pages = std::ranges::count(Tables().pages, handle, &PageRecord::hii_handle);
    // Each form of the exported formset has exactly one page under its handle, so pages left over
    // from a removed or replaced list show up as a difference.
    Check(pages == std::ssize(FormsOf(ExportFormPackage(handle).formset())));
  }
  LookAtEverything();
}

void Fuzz(ByteView steps) {
  FakeFirmware firmware;
  StartFormsAlone(small_board_forms::kSetupData);
  // Only the first slot starts filled; the other two are null until a step adds a list.
  std::array<EFI_HII_HANDLE, 3> handles = {firmware.hii.Add(small_board_forms::kPackageList)};
  Check(OpenForms() == EFI_SUCCESS);

  EFI_HII_DATABASE_PROTOCOL* database = Hii().database;
  uint32_t lists = 0;
  for (const uint8_t step : Clip(steps, 0, kMostSteps)) {
    // One byte gives slot, list and action. For 0x85, which is 133, the slot is 133 % 3 = 1 and
    // the list 44 % 5 = 4, the small board. An empty slot gets that list; a filled one is removed,
    // as the byte is at least 0x80.
    EFI_HII_HANDLE& handle = handles[step % handles.size()];
    const ByteView list = kLists[step / handles.size() % std::size(kLists)];
    if (step >= 0xC0) {
      Turn(handles);
    } else if (handle == nullptr) {
      // The counter sets each added list apart, even when the same packages already stand in
      // another slot.
      handle = firmware.hii.Add(MakePackageList({++lists}, *SplitPackageList(list)));
    } else if (step >= 0x80) {
      // The slot is emptied in the same step, so a later one adds a list there instead of using
      // the dead handle.
      database->RemovePackageList(database, std::exchange(handle, nullptr));
    } else {
      database->UpdatePackageList(database, handle, list.data());
    }
  }
  // Covers the changes made since the last turn that the input asked for.
  Turn(handles);
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::Fuzz({data, size});
  return 0;
}
