#include "core/dialogs/popup_menu.h"

#include "core/engine/engine_state.h"
#include "core/strings/hii_strings.h"
#include "core/text_ui/popup_select_control.h"
#include "core/text_ui/text_fitting.h"

namespace orvo {
namespace {

// The rows of the title's band.
constexpr size_t kRowsAboveList = 2;

class PopupMenu {
 public:
  PopupMenu(const PopupMenuList& list, std::span<PopupMenuItem> items, uint16_t& index)
      : list_(list), items_(items), index_(index) {}

  EFI_STATUS Run();

 private:
  EFI_STATUS CreatePopupListState();
  void FillPopupListState();
  void PopupItemCallback(uint16_t chosen);
  void Handle(ActionData& action);
  bool IsDismissingClick(const ActionData& action) const;
  bool IsAborting(const ActionData& action) const;

  PopupMenuList list_;
  std::span<PopupMenuItem> items_;
  uint16_t& index_;
  PopupSelectControl control_;
  std::optional<EFI_STATUS> result_;
};

EFI_STATUS PopupMenu::Run() {
  if (const EFI_STATUS status = CreatePopupListState(); Failed(status)) return status;
  if (!control_.HasRows()) return EFI_UNSUPPORTED;
  control_.SetSelection(index_);
  control_.SetCallback([this](SetupObject&, const CallbackData& data) {
    if (const auto* chosen = std::get_if<ChosenItem>(&data)) PopupItemCallback(chosen->index);
  });
  ActionReader reader;
  RunModalLoop(control_, reader, [this](ActionData& action) {
    Handle(action);
    return !result_;
  });
  return result_.value_or(EFI_ABORTED);
}

EFI_STATUS PopupMenu::CreatePopupListState() {
  for (PopupMenuItem& item : items_) {
    if (item.text == PopupMenuItem::kNotShown && item.state < PopupItemState::kHotKeyOnly) {
      item.state = PopupItemState::kHotKeyOnly;
    }
  }
  return control_.SetItems(list_);
}

// Takes over what an item's callback has changed.
void PopupMenu::FillPopupListState() {
  if (control_.Shows(items_)) return;
  const uint16_t selected = control_.selection();
  if (const EFI_STATUS status = CreatePopupListState(); Failed(status)) {
    result_ = status;
    return;
  }
  control_.SetSelectionFrom(selected);
  const PopupMenuItem& item = items_[selected];
  const bool selection_vanished = item.state >= PopupItemState::kHotKeyOnly;
  if (!control_.HasRows() || (selection_vanished && item.callback == nullptr)) {
    result_ = EFI_SUCCESS;
  }
}

void PopupMenu::PopupItemCallback(uint16_t chosen) {
  index_ = chosen;
  const PopupMenuItem& item = items_[chosen];
  if (item.callback == nullptr) {
    result_ = EFI_SUCCESS;
    return;
  }
  item.callback(item.context, &control_, &chosen, nullptr);
  FillPopupListState();
}

void PopupMenu::Handle(ActionData& action) {
  index_ = control_.selection();
  control_.HandleAction(action);
  if (!result_ && IsAborting(action)) result_ = EFI_ABORTED;
}

bool PopupMenu::IsDismissingClick(const ActionData& action) const {
  const PointerRecord* click = action.click();
  if (click == nullptr || Engine().PostState != PostState::kInSetup) return false;
  const TextArea list = control_.area();
  const TextArea whole{list.column, LessBy(list.row, kRowsAboveList), list.width + 1,
                       list.height + kRowsAboveList};
  const KeyAction meaning = action.Meaning();
  return !whole.Contains(click->column, click->row) &&
         (meaning == KeyAction::kEscape || meaning == KeyAction::kClick);
}

// The hot keys of hidden items take the place of ESC.
bool PopupMenu::IsAborting(const ActionData& action) const {
  const KeyData* key = action.key();
  bool has_hidden = false;
  for (const PopupMenuItem& item : items_) {
    if (item.state != PopupItemState::kHidden) continue;
    if (key != nullptr && MatchesKey(*key, item.hot_key)) return true;
    has_hidden = true;
  }
  if (has_hidden) return false;
  return key != nullptr ? action.Meaning() == KeyAction::kEscape : IsDismissingClick(action);
}

}  // namespace

EFI_STATUS TextPopupMenu(EFI_HII_HANDLE strings, EFI_STRING_ID title, EFI_STRING_ID body,
                         PopupMenuItem* items, uint16_t count, uint16_t* index) {
  if (items == nullptr || index == nullptr) return EFI_INVALID_PARAMETER;
  const std::span all(items, count);
  return PopupMenu({strings != nullptr ? strings : OwnPackage(), title, body, all}, all, *index)
      .Run();
}

}  // namespace orvo
