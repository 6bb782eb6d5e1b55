// Another driver's forms package, from the database through the parse to every evaluation and
// action. The input is the package, whose header is made to fit.
#include "core/boot/commit.h"
#include "forms/actions/form_actions.h"
#include "forms/actions/setup_actions.h"
#include "forms/model/lookup.h"
#include "tests/fuzz/check.h"
#include "tests/fuzz/forms_alone.h"
#include "tests/host/core/small_board.forms.h"
#include "tests/support/fake_firmware.h"
#include "tests/support/forms/forms_user.h"

namespace orvo::test {
namespace {

// A chain without a loop takes at most as many steps as there are pages. With 3 pages, left is 3,
// 2 and 1 for three steps, and a fourth finds 0 and fails.
void CheckThatParentsEnd(const PageRecord& page) {
  const PageRecord* ancestor = &page;
  for (size_t left = Tables().pages.size(); ancestor->parent != kMainPage; --left) {
    Check(left > 0);
    ancestor = &Tables().pages[ancestor->parent];
  }
}

void Fuzz(ByteView package) {
  FakeFirmware firmware;
  StartFormsAlone(small_board_forms::kSetupData);
  // The input's own header is dropped and MakePackage writes a new one, so a wrong length or type
  // there does not end the run early.
  const Bytes forms =
      MakePackage(EFI_HII_PACKAGE_FORMS, Clip(package, sizeof(EFI_HII_PACKAGE_HEADER)));
  // Gives string operations in the package something to work on: texts that read as numbers or as
  // a truth value, a pattern and an empty string.
  const Bytes strings = MakeStringPackage(
      {"en-US", {{1, u"English"}, {2, u"0x1F"}, {3, u"true"}, {4, u"a*z"}, {5, u""}, {6, u"12"}}});
  // Must come before OpenForms, so that the package is there for the first parse.
  firmware.hii.Add(MakePackageList({}, {forms, strings}));

  Check(OpenForms() == EFI_SUCCESS);
  Check(StaleRecords().empty());
  for (const PageRecord& page : Tables().pages) CheckThatParentsEnd(page);
  LookAtEverything();
  ForEachControl([](const ControlRecord& control) {
    if (control.type == ControlType::kResetButton) ApplyDefaultStore(control, control.question_id);
    EditNumber(control, control.key);
  });
  // Looks again, because the edits and defaults above may have changed what the expressions
  // evaluate to.
  LookAtEverything();
  const auto last = static_cast<PageNumber>(Tables().pages.size() - 1);
  SubmitFormValues(last);
  DiscardFormValues(last);
  LoadDefaults(Caches().standard_defaults);
  CommitChangedVariables();
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::Fuzz({data, size});
  return 0;
}
