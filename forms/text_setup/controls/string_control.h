// A text, edited in a pop-up.
#pragma once

#include "forms/text_setup/controls/form_control.h"

namespace orvo {

class StringControl final : public ValueControl {
 private:
  EFI_STATUS HandleInput(const ActionData& action) override;
  std::u16string ValueText() const override;
  void DrawRow() override;

  std::optional<std::u16string> AskForText() const;
};

}  // namespace orvo
