// Places the visible children one after another along an axis, on which they can be dragged.
#pragma once

#include "toolkit/layouts/swap_layout.h"
#include "toolkit/values/display_value.h"

namespace orvo {

class CLinearLayout final : public CSwapLayout {
 public:
  void Layout(CViewNode& container) override;
  void AppendToOrder(CViewNode& child) override;
  void DetachChild(CViewNode& container, CViewNode& child) override;

  void SetAxis(Axis axis) override { axis_ = axis; }
  void SetStart(int offset) override { start_ = offset; }
  void SetGap(int gap) override { gap_ = gap; }

  // Gives the children their ids in the order of their attachment, wherever they are by now.
  void SetChildIds(std::span<const uint16_t> ids);
  // The ids of all children, visible or not, in the order in which they stand.
  RowIds MatchChildren() const;

 private:
  Axis GetSwapAxis() const override { return axis_; }
  AxisLimits GetDragLimits(Axis axis, Size child, Point home, Size room) const override;
  void MeasureHorizontal() { Measure(Axis::kX, start_); }
  void MeasureVertical() { Measure(Axis::kY, start_); }

  std::vector<CViewNode*> attached_;
  Axis axis_ = Axis::kX;
  int start_ = 0;
  int gap_ = 0;
};

}  // namespace orvo
