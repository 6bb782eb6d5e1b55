/*
 * Keeps a running offset from start_; hidden and exempt children neither receive it nor advance
 * it.
 */
#include "toolkit/layouts/stack_layout.h"

namespace orvo {

void CStackLayout::Layout(CViewNode& /*container*/) {
  int offset = start_;
  for (CViewNode* child : GetOrder()) {
    if (!child->GetVisible() || child->GetLayoutExempt()) continue;
    child->SetPosition(axis_, offset);
    offset += child->GetSize().along(axis_) + gap_;
  }
}

}  // namespace orvo
