// The bubble of text beside the pointer. The application places it, gives it a width and shows it.
#pragma once

#include "toolkit/text/text_view.h"

namespace orvo {

class CTooltipPanel final : public CViewObject {
 public:
  explicit CTooltipPanel(CViewNode& parent);

  // Wraps the text in the panel's width, and makes the panel as high as that needs.
  void SetText(std::u16string_view text);
  CTextView& GetTextView() const { return text_; }

  void OnWidthChanged() override;

 private:
  CTextView& text_;
};

}  // namespace orvo
