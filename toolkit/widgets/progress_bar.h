// A bar that fills from the left in whole percent. Its value is a `ProgressValue` or a percentage.
// The background is the colour of its track, and kLineColor that of the filled part.
#pragma once

#include "toolkit/widgets/control.h"

namespace orvo {

class CProgressBar final : public CControl {
 public:
  explicit CProgressBar(CViewNode& parent);

  const CViewNode& GetFillView() const { return fill_; }

  void ApplyProperties(PropertyList list) override;
  void SetDisplayValue(DisplayValue value) override;
  void SetState(ControlState state) override;
  void UpdateStateColours() override;
  void OnWidthChanged() override { Arrange(); }
  void OnHeightChanged() override { Arrange(); }

 private:
  PropertyList GetDefaultLook() const override;
  void Arrange();

  CViewNode& fill_;
  Color fill_color_ = theme::kProgressFill;
  int percent_ = 0;
};

}  // namespace orvo
