// A one-of question or a check box: "[choice]", changed with + and - or in a pop-up list.
#pragma once

#include <memory>

#include "core/text_ui/popup_select_control.h"
#include "forms/questions/options.h"
#include "forms/text_setup/controls/form_control.h"

namespace orvo {

class OptionControl : public ValueControl {
 public:
  // Only the list while that is open.
  EFI_STATUS Draw() override;
  void CancelEdit() override;

 protected:
  EFI_STATUS HandleInput(const ActionData& action) override;
  bool IsHitBy(const PointerRecord& click) const override;
  std::u16string ValueText() const override;
  void DrawRow() override;

  // Nothing opens when there are no options or the pool is empty.
  void OpenList(QuestionOptions options, size_t selection);

  // Closes the list when it has an answer, and gives the row that was chosen.
  std::optional<size_t> PassToList(ActionData action);

  std::unique_ptr<PopupSelectControl> list_;
  QuestionOptions listed_;

 private:
  EFI_STATUS Step(bool forward);
  EFI_STATUS MoveInOrder(bool up);
};

}  // namespace orvo
