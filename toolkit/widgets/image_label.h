// An image panel with its value, a text, laid over the picture: centred, or at kLabelX and kLabelY.
#pragma once

#include "toolkit/widgets/image_panel.h"

namespace orvo {

class CImageLabel final : public CImagePanel {
 public:
  explicit CImageLabel(CViewNode& parent);

  CTextView& GetTextView() const { return text_; }

  void ApplyProperties(PropertyList list) override;
  void SetDisplayValue(DisplayValue value) override;

 private:
  static constexpr Point kCentred{-1, -1};

  void Arrange() override;

  CTextView& text_;
  Point position_ = kCentred;
};

}  // namespace orvo
