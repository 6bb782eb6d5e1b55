#include "setup_app/advanced/form_strip.h"

#include "core/setup_data/engine_tables.h"
#include "core/setup_data/main_formset.h"
#include "core/strings/hii_strings.h"
#include "setup_app/advanced/tabs.h"
#include "setup_app/advanced/window.h"
#include "setup_app/rows/form_lookup.h"
#include "setup_app/tree/page_table.h"

namespace orvo {
namespace {

DisplayValue TitleOf(PageNode& entry) {
  const PageRecord* page = FindPresentPage(entry.item.page);
  return page != nullptr ? TextOf(page->hii_handle, page->title) : u"";
}

constexpr PageDescriptor Entry(void (*open)(PageNode&)) {
  return {
      {},
      {},
      LayoutType::kButton,
      {look::kBody, property::kHeight(29), property::kFitTitle(true),
       property::kTextInset(theme::kPadding), property::kImage.focused(Image::kChosenTab),
       property::kImage.hover_focused(Image::kChosenTab),
       property::kBackground.hover(theme::kHoverTint), property::kMarkedTextColor(theme::kAccent),
       Looks(property::kTextColor, {theme::kLabelText, theme::kAccent, theme::kDisabledText,
                                    theme::kText, theme::kAccent})},
      {.get_value = TitleOf, .on_activate = open}};
}

// The favourites have a handler of their own.
constexpr PageDescriptor kEntry = Entry(OnTabChosen);
constexpr PageDescriptor kFavoritesEntry = Entry(OpenFavoritesTab);

// The forms that another driver links to only at run time have no parent either.
bool IsOnlyUnlinked(const PageRecord& page) {
  if (Tables().formset_ids[page.formset].guid == MAIN_SETUP_FORMSET_GUID) return false;
  for (PageNumber number = 0; number < page.number; ++number) {
    const PageRecord* earlier = FindPresentPage(number);
    if (earlier != nullptr && earlier->hii_handle == page.hii_handle) return true;
  }
  return false;
}

bool HasEntry(const PageRecord& page) {
  return FindPresentPage(page.number) != nullptr && !page.flags.entry_page &&
         ParentPageOf(page) == nullptr && !IsSetupForm(&page, main_form::kRoot) &&
         !IsOnlyUnlinked(page);
}

PageNode& Strip() { return NodeOfWindow(WindowNode::kFormStrip); }

}  // namespace

void BuildFormList() {
  PageNode& strip = Strip();
  std::vector<PageNumber> wanted;
  for (const PageRecord& page : Tables().pages) {
    if (HasEntry(page)) wanted.push_back(page.number);
  }
  const auto is_for = [](const Ref<PageNode>& entry, PageNumber page) {
    return entry->item.page == page;
  };
  const auto& entries = strip.children;
  if (std::equal(entries.begin(), entries.end(), wanted.begin(), wanted.end(), is_for)) return;
  RemoveChildNodes(strip);
  for (const PageNumber page : wanted) {
    const bool favorites = IsSetupForm(FindPresentPage(page), main_form::kFavorites);
    AppendNodes(strip, favorites ? kFavoritesEntry : kEntry).item.page = page;
  }
}

PageNode* FirstStripEntry() {
  return Strip().children.empty() ? nullptr : Strip().children.front().get();
}

PageNode* FindStripEntry(PageNumber page) {
  for (const Ref<PageNode>& entry : Strip().children) {
    if (entry->item.page == page) return entry.get();
  }
  return nullptr;
}

void SelectFormOfPage(PageRecord& page) {
  const PageNode* entry = FindStripEntry(PathOfPage(page).front()->number);
  CViewNode* strip = ViewOf(Strip());
  if (entry == nullptr || strip == nullptr) return;
  strip->SetUserData(ViewOf(*entry));
  strip->MarkLastLinked();
}

}  // namespace orvo
