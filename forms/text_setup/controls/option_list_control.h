// An ordered list: one row for each entry, reordered in a pop-up with + and - or by dragging.
#pragma once

#include "forms/text_setup/controls/option_control.h"

namespace orvo {

class OptionListControl final : public OptionControl {
 public:
  std::optional<size_t> GetControlHeight(const FrameLayoutEntry*) override;

 private:
  EFI_STATUS HandleInput(const ActionData& action) override;
  void DrawRow() override;

  size_t EntryWidth() const;
  QuestionOptions EntriesInOrder() const;
  KeyAction FollowDrag(const ActionData& action);
  void MoveSelection(bool up);
  EFI_STATUS CommitOrder();

  bool dragging_ = false;
};

}  // namespace orvo
