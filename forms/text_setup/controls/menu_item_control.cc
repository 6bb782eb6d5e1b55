#include "forms/text_setup/controls/menu_item_control.h"

#include "core/hooks/color_scheme.h"
#include "core/setup_data/engine_tables.h"
#include "core/strings/glyphs.h"
#include "core/strings/hii_strings.h"
#include "core/text_ui/text_fitting.h"

namespace orvo {
namespace {

constexpr std::u16string_view kEarlierMark = u"◄ ";
constexpr std::u16string_view kLaterMark = u"►";

// The top-level page at or above this one.
PageNumber TopPageOf(PageNumber number) {
  for (size_t left = Tables().pages.size(); left > 0; --left) {
    const PageRecord* page = GetPageByIndex(number);
    if (page == nullptr || page->parent == kMainPage) break;
    number = page->parent;
  }
  return number;
}

std::u16string TabOf(PageNumber number) {
  const PageRecord* page = GetPageByIndex(number);
  const bool titled = page != nullptr && page->hii_handle != nullptr && page->title != 0;
  const std::u16string title = titled ? TextOf(page->hii_handle, page->title)
                                      : TextOf(OwnPackage(), Tables().screen_strings.version);
  return u' ' + title + u' ';
}

}  // namespace

std::vector<PageNumber> MenuPages() {
  std::vector<PageNumber> pages;
  for (const PageRecord& page : Tables().pages) {
    if (page.hii_handle != nullptr && page.number != kMainPage && page.parent == kMainPage &&
        page.title != 0 && (page.flags.adopted || !page.flags.entry_page) &&
        !page.controls.empty()) {
      pages.push_back(page.number);
    }
  }
  return pages;
}

bool IsPageModal(PageNumber page) {
  const PageRecord* record = GetPageByIndex(page);
  return record != nullptr && record->flags.modal;
}

EFI_STATUS MenuItemControl::Initialize(const ControlRecord& record) {
  record_ = record;
  return EFI_SUCCESS;
}

EFI_STATUS MenuItemControl::SetFocus(bool focus) {
  focused_ |= focus;
  return EFI_SUCCESS;
}

void MenuItemControl::SetDimensions(size_t width, size_t height) {
  SetMenuWidth(width);
  SetupControl::SetDimensions(width, height);
}

void MenuItemControl::SetMenuWidth(size_t width) {
  menu_width_ = LessBy(width, kEarlierMark.size() + kLaterMark.size());
}

// Below a top-level page, and on one that has no tab, only that page is named.
EFI_STATUS MenuItemControl::Draw() {
  std::vector<PageNumber> pages = MenuPages();
  if (std::ranges::count(pages, record_.page) == 0) pages = {TopPageOf(record_.page)};
  const size_t current =
      pages.size() > 1 ? std::ranges::find(pages, record_.page) - pages.begin() : 0;
  std::vector<std::u16string> tabs;
  for (const PageNumber page : pages) tabs.push_back(Abbreviate(TabOf(page), menu_width_));

  size_t first = current;
  for (size_t used = TextCells(tabs[current]); first > 0; --first) {
    used += TextCells(tabs[first - 1]);
    if (used > menu_width_) break;
  }
  if (first > 0) WriteTextAt(area_.column, area_.row, kEarlierMark, attribute());
  if (DrawTabs(tabs, first, current) < tabs.size()) {
    WriteTextAt(area_.column + area_.width - 1, area_.row, kLaterMark, attribute());
  }
  MarkRowsDirty();
  return EFI_SUCCESS;
}

size_t MenuItemControl::DrawTabs(std::span<const std::u16string> tabs, size_t first,
                                 size_t current) const {
  const ColorScheme colors = HookGetColors();
  const uint8_t highlight = colors.secondary_background | colors.secondary_foreground;
  size_t tab = first;
  for (size_t used = 0; tab < tabs.size() && used + TextCells(tabs[tab]) <= menu_width_; ++tab) {
    WriteTextAt(area_.column + kEarlierMark.size() + used, area_.row, tabs[tab],
                tab == current ? highlight : attribute());
    used += TextCells(tabs[tab]);
  }
  return tab;
}

EFI_STATUS MenuItemControl::HandleAction(ActionData& action) {
  const KeyAction meaning = action.Meaning();
  if ((meaning != KeyAction::kLeft && meaning != KeyAction::kRight) || IsPageModal(record_.page)) {
    return EFI_UNSUPPORTED;
  }
  const std::vector<PageNumber> pages = MenuPages();
  const size_t current = std::ranges::find(pages, record_.page) - pages.begin();
  if (current == pages.size()) return EFI_UNSUPPORTED;
  const size_t next = current + (meaning == KeyAction::kRight ? 1 : pages.size() - 1);
  Report(SelectMenuPage{pages[next % pages.size()]});
  return EFI_SUCCESS;
}

}  // namespace orvo
