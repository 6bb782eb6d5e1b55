#include "setup_app/dialogs/popup_menu.h"

#include "board/information/board_texts.h"
#include "core/strings/hii_strings.h"
#include "setup_app/dialogs/common_dialog.h"
#include "setup_app/dialogs/dialog_frame.h"
#include "setup_app/tree/session_state.h"

namespace orvo {
namespace {

constexpr DialogText kNoEntries{Text::kError, Text::kNoValidFile};

// Those of the innermost menu.
SessionState<std::span<const PopupMenuRow>> g_rows;

ValueDescription ListRows() {
  OptionList list;
  for (const PopupMenuRow& row : *g_rows) {
    list.entries.push_back({row.enabled ? row.text : std::u16string(kLabelColor) + row.text});
  }
  return list;
}

// A grey row cannot be chosen, and the menu stays.
void OnRowChosen(PageNode& /*list*/, const DisplayValue& value) {
  const std::optional<uint64_t> row = value.number();
  if (row && *row < g_rows->size() && (*g_rows)[*row].enabled) EndModalDialog(row);
}

// A row is chosen in the list itself. "Ok" closes the menu as it stands, so without a row chosen
// there the caller learns that nothing was.
void OnPopupMenuOk() { CancelModalDialog(); }

// The caller learns that nothing was chosen, and keeps what it had.
void OnPopupMenuCancel() { CancelModalDialog(); }

constexpr PageDescriptor kPopupMenu[] = {
    DialogList({}, {.describe = ListRows, .on_activate = OnRowChosen}),
    DialogButton(Text::kOk, OnPopupMenuOk),
    DialogButton(Text::kCancel, OnPopupMenuCancel),
};

// Made for each opening, with the rows of that opening.
Ref<PageNode> BuildPopupMenuPage(std::u16string_view title, std::u16string_view help) {
  return BuildDialog(kPopupMenu, title, help);
}

bool IsShown(const PopupMenuItem& item) {
  return item.text != PopupMenuItem::kSeparator && item.state != PopupItemState::kHotKeyOnly &&
         item.state != PopupItemState::kHidden;
}

}  // namespace

std::optional<size_t> RunPopupMenu(std::u16string_view title, std::u16string_view help,
                                   std::span<const PopupMenuRow> rows) {
  if (rows.empty()) {
    OpenCommonDialog(kNoEntries, DialogAction::kClose);
    return std::nullopt;
  }
  const std::span<const PopupMenuRow> outer = std::exchange(*g_rows, rows);
  const std::optional<size_t> chosen = RunModalDialog(BuildPopupMenuPage(title, help));
  *g_rows = outer;
  return chosen;
}

EFI_STATUS EFIAPI ShowPopupMenu(EFI_HII_HANDLE strings, EFI_STRING_ID title, EFI_STRING_ID help,
                                PopupMenuItem* items, uint16_t count, uint16_t* index) {
  if (items == nullptr || index == nullptr) return EFI_INVALID_PARAMETER;
  if (strings == nullptr) strings = OwnPackage();

  std::vector<PopupMenuRow> rows;
  std::vector<uint16_t> item_of_row;
  for (uint16_t i = 0; i < count; ++i) {
    PopupMenuItem& item = items[i];
    if (item.text == PopupMenuItem::kNotShown && IsShown(item)) {
      item.state = PopupItemState::kHotKeyOnly;
    }
    if (!IsShown(item)) continue;
    rows.push_back({TextOf(strings, item.text), item.state != PopupItemState::kDisabled});
    item_of_row.push_back(i);
  }

  const auto chosen = RunPopupMenu(TextOf(strings, title), TextOf(strings, help), rows);
  if (!chosen) return EFI_UNSUPPORTED;
  *index = item_of_row[*chosen];
  return EFI_SUCCESS;
}

}  // namespace orvo
