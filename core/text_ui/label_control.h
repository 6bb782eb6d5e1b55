// Static text, wrapped to the control's width. In the help frame it scrolls.
#pragma once

#include <string>

#include "core/text_ui/setup_control.h"

namespace orvo {

class LabelControl : public SetupControl {
 public:
  // Shows the record's prompt, black on the page's background.
  EFI_STATUS Initialize(const ControlRecord& record) override;

  // EFI_UNSUPPORTED while it is hidden, EFI_OUT_OF_RESOURCES without a text.
  EFI_STATUS Draw() override;

  // Succeeds only for the tick after which the owner is to draw it again.
  EFI_STATUS HandleAction(ActionData& action) override;

  std::optional<size_t> GetControlHeight(const FrameLayoutEntry* frame) override;

  EFI_STATUS SetAlignment(TextAlignment alignment);

  // In place of the record's prompt.
  void SetText(std::u16string_view text);

 private:
  std::u16string CurrentText() const;

  std::optional<std::u16string> text_;
  TextAlignment alignment_ = TextAlignment::kLeft;
  size_t first_line_ = 0;
};

}  // namespace orvo
