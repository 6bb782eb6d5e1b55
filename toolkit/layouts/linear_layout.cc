#include "toolkit/layouts/linear_layout.h"

namespace orvo {

void CLinearLayout::Layout(CViewNode& /*container*/) {
  int offset = start_;
  for (CViewNode* child : GetOrder()) {
    if (!child->GetVisible()) continue;
    const Point slot = SlotOf(*child);
    PutInSlot(*child, axis_ == Axis::kX ? Point{offset, slot.y} : Point{slot.x, offset});
    offset += child->GetSize().along(axis_) + gap_;
  }
  if (axis_ == Axis::kY) {
    MeasureVertical();
  } else {
    MeasureHorizontal();
  }
}

void CLinearLayout::AppendToOrder(CViewNode& child) {
  CSwapLayout::AppendToOrder(child);
  attached_.push_back(&child);
}

void CLinearLayout::DetachChild(CViewNode& container, CViewNode& child) {
  CSwapLayout::DetachChild(container, child);
  std::erase(attached_, &child);
}

void CLinearLayout::SetChildIds(std::span<const uint16_t> ids) {
  for (size_t i = 0; i < std::min(ids.size(), attached_.size()); ++i) attached_[i]->SetId(ids[i]);
}

RowIds CLinearLayout::MatchChildren() const {
  RowIds ids;
  for (const CViewNode* child : GetOrder()) ids.push_back(static_cast<uint16_t>(child->GetId()));
  return ids;
}

AxisLimits CLinearLayout::GetDragLimits(Axis axis, Size child, Point home, Size /*room*/) const {
  if (axis != axis_) return {home.along(axis), home.along(axis)};
  return {start_, GetExtent() - start_ - child.along(axis)};
}

}  // namespace orvo
