#include "setup_app/advanced/nested_forms.h"

#include <optional>

#include "core/setup_data/engine_tables.h"
#include "forms/dynamic/dynamic_formsets.h"
#include "setup_app/advanced/tabs.h"
#include "setup_app/tree/session_state.h"
#include "toolkit/application/application.h"

namespace orvo {
namespace {

// A form is known by its formset and id, since a page may be parsed anew under another number.
struct FormPlace {
  static std::optional<FormPlace> Of(std::optional<PageNumber> number) {
    const PageRecord* page = number ? GetPageByIndex(*number) : nullptr;
    if (page == nullptr || page->hii_handle == nullptr) return std::nullopt;
    return FormPlace{page->hii_handle, page->form_id};
  }

  bool Holds(const PageRecord* page) const {
    return page != nullptr && page->hii_handle == handle && page->form_id == form;
  }

  const PageRecord* Find() const {
    for (const PageRecord& page : Tables().pages) {
      if (Holds(&page)) return &page;
    }
    return nullptr;
  }

  EFI_HII_HANDLE handle;
  EFI_FORM_ID form;
};

struct NestedForms {
  std::optional<FormPlace> first;
  bool done = false;
};

SessionState<NestedForms> g_nested;

// One turn of the setup, with the package work that the driver's forms may need as they change.
void RunTurn() {
  CGuiApplication::Instance().RunSinglePass();
  ApplyPackageNotifications();
  FinishRebinding();
}

}  // namespace

EFI_STATUS ShowNestedForms(PageNumber first) {
  NestedForms& nested = *g_nested;
  const std::optional<FormPlace> place = FormPlace::Of(first);
  if (nested.first || !place || !IsAdvancedModeShown()) return EFI_UNSUPPORTED;
  const std::optional<FormPlace> before = FormPlace::Of(ShownPageNumber());
  nested = {place, false};
  SwitchAdvancedTab(first);
  while (!g_nested->done && place->Find() != nullptr && !CGuiApplication::Instance().IsQuitting()) {
    RunTurn();
  }
  *g_nested = {};
  const PageRecord* back = before ? before->Find() : nullptr;
  if (back != nullptr && IsAdvancedModeShown()) SwitchAdvancedTab(back->number);
  return EFI_SUCCESS;
}

bool LeaveNestedFormsAt(const PageRecord* shown) {
  if (!g_nested->first || !g_nested->first->Holds(shown)) return false;
  g_nested->done = true;
  return true;
}

bool EndNestedForms() {
  if (!g_nested->first) return false;
  g_nested->done = true;
  return true;
}

}  // namespace orvo
