// A list in a pop-up: the options of a question, or a menu with separators and hot keys.
#pragma once

#include <span>

#include "core/text_ui/popup_control.h"

namespace orvo {

struct PopupMenuList {
  EFI_HII_HANDLE strings = nullptr;
  EFI_STRING_ID title = 0;  // 0 for none, as the body.
  EFI_STRING_ID body = 0;
  std::span<const PopupMenuItem> items;
};

// Reports ChosenItem on Enter or a hot key, and Cancelled on ESC. An index is always a place in the
// array that it was given, in whatever row the item is shown.
class PopupSelectControl : public PopupControl {
 public:
  // One or the other. A menu may be given new items at any time.
  EFI_STATUS SetOptions(EFI_HII_HANDLE strings, EFI_STRING_ID title,
                        std::span<const QuestionOption> options);
  EFI_STATUS SetItems(const PopupMenuList& list);

  // Whether it still shows just these items.
  bool Shows(std::span<const PopupMenuItem> items) const;
  bool HasRows() const { return shown_ != 0; }

  uint16_t selection() const;
  size_t SelectionScreenRow() const { return area_.row + 1 + selected_ - first_visible_; }
  // An item that cannot be chosen gives way to the first that can.
  void SetSelection(size_t index);
  // The same, but to the next that can.
  void SetSelectionFrom(size_t index);

  EFI_STATUS HandleAction(ActionData& action) override;

 protected:
  void DrawContent() override;

 private:
  // The rows come first, and behind them the items that have none.
  struct Entry {
    uint16_t index;
    EFI_STRING_ID text;
    DialogKey hot_key;
    PopupItemState state;
  };

  enum class Direction { kUp, kDown };

  std::span<Entry> entries();
  std::span<const Entry> entries() const;
  EFI_STATUS Prepare(TextBandMode bands, EFI_HII_HANDLE strings, size_t count);
  void PopupSelectTitle(EFI_STRING_ID title);
  void MeasureLines();  // The box grows for the widest line of the body.
  void PopupSelectLayout(EFI_STRING_ID title);

  size_t WindowRows() const;
  bool HasScrollBar() const { return shown_ > WindowRows(); }
  bool IsSeparator(const Entry& entry) const;
  bool CanChoose(size_t row) const;
  std::optional<size_t> RowOf(size_t index) const;

  void Step(Direction direction);
  void Page(Direction direction);
  void ChooseByHotKey(const KeyData& key);

  void FollowSelection();
  void DrawRow(size_t row, size_t screen_row) const;
  void DrawScrollBar() const;

  EFI_HII_HANDLE strings_ = nullptr;
  Buffer entries_;
  bool is_menu_ = false;
  size_t shown_ = 0;
  size_t selected_ = 0;
  size_t first_visible_ = 0;
};

}  // namespace orvo
