/*
 * Keeps one indented x for the visible children, adds each height and the gap to y, and finally
 * measures along y.
 */
#include "toolkit/layouts/tree_layout.h"

#include "toolkit/render/screen.h"

namespace orvo {

void CTreeLayout::Layout(CViewNode& /*container*/) {
  Point place{start_.x + ScaleX(kIndent), start_.y};
  for (CViewNode* child : GetOrder()) {
    if (!child->GetVisible()) continue;
    child->SetPosition(place);
    place.y += child->GetHeight() + gap_;
  }
  Measure(Axis::kY, start_.y);
}

}  // namespace orvo
