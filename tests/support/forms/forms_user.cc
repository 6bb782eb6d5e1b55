#include "tests/support/forms/forms_user.h"

#include <algorithm>

#include "core/defaults/defaults_caches.h"
#include "core/strings/hii_strings.h"
#include "core/variables/variable_storage.h"
#include "forms/callbacks/control_callbacks.h"
#include "forms/conditions/condition_tests.h"
#include "forms/conditions/conditions.h"
#include "forms/model/application_data.h"
#include "forms/model/lookup.h"
#include "forms/parse/formset_list.h"
#include "forms/parse/parse.h"
#include "forms/questions/accessors.h"
#include "forms/questions/options.h"
#include "forms/questions/values.h"

namespace orvo::test {

EFI_STATUS OpenForms() {
  EFI_STATUS status = ParseAllForms();
  if (Failed(status)) return status;
  RunAllControlCallbacks(EFI_BROWSER_ACTION_FORM_OPEN);
  status = LoadDefaultBootOrders();
  if (!Failed(status)) status = LoadVariableCache(&Caches().standard_defaults);
  if (!Failed(status)) RunAllControlCallbacks(EFI_BROWSER_ACTION_RETRIEVE);
  return status;
}

// The last, since other drivers' pages follow the board's.
ControlRecord* FindControl(std::u16string_view prompt) {
  ControlRecord* found = nullptr;
  ForEachControl([&](ControlRecord& control) {
    if (control.prompt != 0 && TextOf(control.hii_handle, control.prompt) == prompt)
      found = &control;
  });
  return found;
}

uint64_t NumberOf(const ControlRecord& control) {
  uint64_t number = 0;
  ReadControlValue(control, WritableBytesOf(number));
  return number;
}

EFI_STATUS Edit(const ControlRecord& control, ByteView value) {
  std::vector<uint8_t> whole(QuestionWidth(control));
  CopyBytes(whole, value);
  SaveValueBeforeCallback(&control);
  if (control.type == ControlType::kPassword) {
    SaveStringBeforeCallback(control, TextInField<char16_t>(value));
  }
  if (!whole.empty()) {
    const EFI_STATUS status = WriteCachedValue(control.variable, QuestionVarOffset(control), whole);
    if (Failed(status)) return status;
  }
  if (!control.flags.interactive) return EFI_SUCCESS;
  return ControlCallback(control, EFI_BROWSER_ACTION_CHANGING);
}

EFI_STATUS EditNumber(const ControlRecord& control, uint64_t number) {
  return Edit(control, BytesOf(number));
}

size_t LookAtEverything() {
  size_t count = 0;
  ForEachControl([&count](const ControlRecord& control) {
    ++count;
    EvaluateControlCondition(control);
    ConditionTestValue(control);
    GetQuestionOptions(control);
    QuestionMaximum(control);
    if (control.flags.default_is_expression) EvaluateDefaultExpression(control);
  });
  return count;
}

std::vector<std::string> StaleRecords() {
  std::vector<EFI_HII_HANDLE> live = ListHiiHandles();
  std::erase_if(live, [](EFI_HII_HANDLE handle) { return !ExportFormPackage(handle); });
  const auto gone = [&live](EFI_HII_HANDLE handle) {
    return handle != nullptr && std::count(live.begin(), live.end(), handle) == 0;
  };
  std::vector<std::string> faults;
  const auto expect = [&faults](bool holds, const char* fault) {
    if (!holds) faults.emplace_back(fault);
  };

  size_t on_pages = 0;
  for (const PageRecord& page : Tables().pages) {
    expect(!gone(page.hii_handle), "a page of a formset that is gone");
    expect(page.parent < Tables().pages.size(), "a parent beyond the list");
    if (page.hii_handle == nullptr) continue;
    for (const ControlRecord* control : page.controls) {
      ++on_pages;
      expect(control->hii_handle == page.hii_handle && control->page == page.number,
             "a control of another page");
      expect(control->package.formset() == FindFormsetEntry(page.hii_handle)->package.formset(),
             "a control of an earlier package");
    }
  }
  for (const ControlRecord& control : AppData().controls) {
    expect(!gone(control.hii_handle), "a control of a formset that is gone");
    if (control.package) --on_pages;
  }
  expect(on_pages == 0, "a control that no page has");
  for (VariableIndex index = 0; const VariableRecord* record = GetVariableByIndex(index); ++index) {
    expect(!gone(record->hii_handle), "a variable of a formset that is gone");
    expect(record->hii_handle != nullptr || IsNvramVariable(index, *record) ||
               CachedBytes(index).empty() || index < BuildTimeData().variables.size(),
           "a value that no driver would take");
  }
  return faults;
}

}  // namespace orvo::test
