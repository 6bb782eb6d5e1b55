#include "core/post/setup_pages.h"

#include <algorithm>
#include <span>

#include "core/setup_data/engine_tables.h"
#include "core/setup_data/main_formset.h"

namespace orvo {
namespace {

struct FormName {
  EFI_GUID formset;
  EFI_FORM_ID form = 0;

  friend constexpr bool operator==(const FormName&, const FormName&) = default;
};

// Leaving one of these leaves setup, wherever the forms link to it from.
constexpr FormName kTopLevelPages[] = {
    {MAIN_SETUP_FORMSET_GUID, main_form::kFavorites},
    {MAIN_SETUP_FORMSET_GUID, main_form::kMain},
    {MAIN_SETUP_FORMSET_GUID, main_form::kTuning},
    {MAIN_SETUP_FORMSET_GUID, main_form::kAdvanced},
    {MAIN_SETUP_FORMSET_GUID, main_form::kMonitor},
    {MAIN_SETUP_FORMSET_GUID, main_form::kBoot},
    {MAIN_SETUP_FORMSET_GUID, main_form::kTools},
    {MAIN_SETUP_FORMSET_GUID, main_form::kExit},
    {},
};

// These are never listed among the pages that other drivers add.
constexpr FormName kEntryPages[] = {
    {MAIN_SETUP_FORMSET_GUID, main_form::kRoot},
    {MAIN_SETUP_FORMSET_GUID, main_form::kSecondRoot},
    {Guid("941BC855-BF7E-4FCB-882F-7AEAD15C9D47")},
    {},
};

bool IsAmong(const FormName& name, std::span<const FormName> names) {
  return std::ranges::find(names, name) != names.end();
}

}  // namespace

void FilterSetupPages() {
  EngineTables& tables = Tables();
  for (PageRecord& page : tables.pages) {
    if (page.formset >= tables.formset_ids.size()) continue;
    const FormName name{tables.formset_ids[page.formset].guid, page.form_id};
    if (IsAmong(name, kTopLevelPages)) page.parent = kMainPage;
    if (IsAmong(name, kEntryPages)) {
      page.flags.entry_page = true;
      page.flags.adopted = false;
    }
  }
}

}  // namespace orvo
