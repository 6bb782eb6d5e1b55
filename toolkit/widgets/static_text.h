// Shows its value as text: a prompt, a title, a help line, a reading. A click reports kTextClicked.
//
// With kAutoHeight it is as high as its wrapped text, or kMinimumHeight; with kAutoWidth, as wide
// as the unwrapped text. kAutoSize is the first for a control that has a width, and else both.
#pragma once

#include "toolkit/widgets/text_control.h"

namespace orvo {

class CStaticText : public CTextControl {
 public:
  explicit CStaticText(CViewNode& parent);

  void ApplyProperties(PropertyList list) override;
  // No value leaves the text as it is.
  void SetDisplayValue(DisplayValue value) override;
  void OnClick(const PointerEvent& event) override;

 protected:
  PropertyList GetDefaultLook() const override;
  void Arrange() override;
  // Hands the view's automatic sizes on to the text.
  virtual void ChooseFit(PropertyList list);

 private:
  int minimum_height_ = 0;
};

}  // namespace orvo
