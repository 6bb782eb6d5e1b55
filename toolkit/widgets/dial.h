// A round gauge for values from 0 to 900: a scale from kStartAngle to kEndAngle, clockwise from
// three o'clock, two pointer pictures that turn to the value, and the value as text.
#pragma once

#include "toolkit/widgets/control.h"

namespace orvo {

class CDial final : public CControl {
 public:
  explicit CDial(CViewNode& parent);

  const CViewNode& GetPointerView() const { return *pointers_[0]; }
  CTextView& GetTextView() const { return text_; }

  void ApplyProperties(PropertyList list) override;
  void SetValue(ValueDescription description) override;
  void SetDisplayValue(DisplayValue value) override;
  void Draw(CBitmapSurface& surface) override;
  void OnWidthChanged() override { Arrange(); }
  void OnHeightChanged() override { Arrange(); }

 private:
  PropertyList GetDefaultLook() const override;
  void ReadPictures(PropertyList list);
  void Arrange();
  void ShowValue();
  void DrawTick(SkCanvas& canvas, int degrees_from_start) const;
  void DrawLabel(SkCanvas& canvas, int degrees_from_start, int tick_end) const;

  std::array<CViewNode*, 2> pointers_;
  CTextView& text_;
  int start_angle_ = 0;
  int end_angle_ = 0;
  Color major_color_ = theme::kDialMajorTick;
  NumberDisplayFormat format_ = NumberDisplayFormat::kSignedDecimal;
};

}  // namespace orvo
