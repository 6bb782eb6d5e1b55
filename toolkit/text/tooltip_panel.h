// The bubble of text beside the pointer. The application gives it the widest it may be, places it
// and shows it; the text sizes it.
#pragma once

#include "toolkit/text/text_view.h"

namespace orvo {

class CTooltipPanel final : public CViewObject {
 public:
  explicit CTooltipPanel(CViewNode& parent);

  // Wraps the text in the panel's width, then makes the panel as wide as the text and as high as
  // that needs.
  void SetText(std::u16string_view text);
  CTextView& GetTextView() const { return text_; }

  void OnWidthChanged() override;

 private:
  CTextView& text_;
};

}  // namespace orvo
