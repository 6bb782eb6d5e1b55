#include "toolkit/layouts/ordered_layout.h"

#include <limits>

#include "toolkit/render/screen.h"

namespace orvo {

void COrderedLayout::DetachChild(CViewNode& /*container*/, CViewNode& child) {
  std::erase(order_, &child);
}

void COrderedLayout::RestoreOrder(CViewNode& container) {
  container.ReorderChildren(order_);
  container.RunLayout();
}

void COrderedLayout::Measure(Axis axis, int start) {
  int lead = std::numeric_limits<int>::max();
  int trail = std::numeric_limits<int>::min();
  for (const CViewNode* child : order_) {
    if (!child->GetVisible()) continue;
    const int position = SlotOf(*child).along(axis);
    lead = std::min(lead, position);
    trail = std::max(trail, position + child->GetSize().along(axis));
  }
  SetExtent(axis, trail > lead ? trail - lead + 2 * start : 0);
}

void COrderedLayout::SetExtent(Axis axis, int extent) {
  if (std::exchange(extent_, extent) == extent || !watcher_) return;
  if (axis == Axis::kX) {
    watcher_->OnWidthChanged();
  } else {
    watcher_->OnHeightChanged();
  }
}

void SetLayoutSpacing(CLayoutManager& layout, Point start, Point gap) {
  layout.SetStartX(ScaleX(start.x));
  layout.SetStartY(ScaleY(start.y));
  layout.SetHorizontalGap(ScaleX(gap.x));
  layout.SetVerticalGap(ScaleY(gap.y));
}

void SetLayoutSpacing(CLayoutManager& layout, Axis axis, int start, int gap) {
  layout.SetAxis(axis);
  layout.SetStart(Scale(axis, start));
  layout.SetGap(Scale(axis, gap));
}

void RestoreOrderAround(CViewNode& view) {
  CViewNode* parent = view.GetParent();
  if (parent == nullptr) return;
  if (CLayoutManager* layout = parent->GetLayoutClient()) layout->RestoreOrder(*parent);
  view.PostEvent(WidgetEvent::kOrderChanged);
}

}  // namespace orvo
