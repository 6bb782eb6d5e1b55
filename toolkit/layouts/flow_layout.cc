#include "toolkit/layouts/flow_layout.h"

namespace orvo {

void CFlowLayout::Layout(CViewNode& container) {
  Point slot = start_;
  int row_height = 0;
  for (CViewNode* child : GetOrder()) {
    if (!child->GetVisible()) continue;
    if (slot.x + child->GetWidth() + gap_.x > container.GetWidth()) {
      slot = {start_.x, slot.y + std::exchange(row_height, 0) + gap_.y};
    }
    PutInSlot(*child, slot);
    row_height = std::max(row_height, child->GetHeight());
    slot.x += child->GetWidth() + gap_.x;
  }
}

AxisLimits CFlowLayout::GetDragLimits(Axis axis, Size child, Point home, Size room) const {
  const int start = start_.along(axis);
  return {start, std::max(home.along(axis), room.along(axis) - start - child.along(axis))};
}

}  // namespace orvo
