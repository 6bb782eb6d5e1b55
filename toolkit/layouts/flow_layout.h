// Places the visible children in rows from left to right. They can be dragged along their row.
#pragma once

#include "toolkit/layouts/swap_layout.h"

namespace orvo {

class CFlowLayout final : public CSwapLayout {
 public:
  void Layout(CViewNode& container) override;

  void SetStartX(int x) override { start_.x = x; }
  void SetStartY(int y) override { start_.y = y; }
  void SetHorizontalGap(int gap) override { gap_.x = gap; }
  void SetVerticalGap(int gap) override { gap_.y = gap; }

 private:
  Axis GetSwapAxis() const override { return Axis::kX; }
  AxisLimits GetDragLimits(Axis axis, Size child, Point home, Size room) const override;

  Point start_;
  Point gap_;
};

}  // namespace orvo
