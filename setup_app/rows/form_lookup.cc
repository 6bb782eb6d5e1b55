#include "setup_app/rows/form_lookup.h"

#include <algorithm>

#include "core/setup_data/main_formset.h"
#include "forms/model/lookup.h"

namespace orvo {

PageRecord* FindPresentPage(PageNumber number) {
  PageRecord* page = number != kMainPage ? GetPageByIndex(number) : nullptr;
  return page != nullptr && page->hii_handle != nullptr ? page : nullptr;
}

PageRecord* FindSetupPage(EFI_FORM_ID form) {
  return FindPageByFormsetAndForm(MAIN_SETUP_FORMSET_GUID, form);
}

bool IsSetupPage(const PageRecord* page) {
  return page != nullptr && page->hii_handle != nullptr &&
         Tables().formset_ids[page->formset].guid == MAIN_SETUP_FORMSET_GUID;
}

bool IsSetupForm(const PageRecord* page, EFI_FORM_ID form) {
  return IsSetupPage(page) && page->form_id == form;
}

PageRecord* ParentPageOf(const PageRecord& page) {
  PageRecord* parent = FindPresentPage(page.parent);
  return parent == &page || IsSetupForm(parent, main_form::kRoot) ? nullptr : parent;
}

std::vector<PageRecord*> PagesDownTo(PageRecord& page) {
  std::vector<PageRecord*> pages;
  for (PageRecord* step = &page;
       step != nullptr && std::find(pages.begin(), pages.end(), step) == pages.end();
       step = ParentPageOf(*step)) {
    pages.insert(pages.begin(), step);
  }
  return pages;
}

}  // namespace orvo
