/*
 * Fits a linear layout of rows into a scrolling window along either axis. A drop scrolls to the
 * moved row, reorders the focus to match and then reports the ids. Keys along the list's axis move
 * the focus, and other keys are posted on.
 */
#include "toolkit/containers/reorder_list_container.h"

namespace orvo {

CReorderListContainer::CReorderListContainer(CViewNode& parent)
    : CScrollingControl(parent, Axis::kX), layout_(InstallLayout<CLinearLayout>(content())) {
  layout_.SetExtentWatcher(*this);
}

void CReorderListContainer::ApplyProperties(PropertyList list) {
  CScrollingControl::ApplyProperties(list);
  if (const std::optional<Axis> along = AxisOf(style().orientation)) {
    // FitAlong depends on the axis, so it is set before the fitting below.
    GetScrollView().SetAxis(*along);
    SetLayoutSpacing(layout_, *along, style().list_start, style().list_gap);
  }
  content().RunLayout();
  FitAlong(Axis::kX);
  FitAlong(Axis::kY);
}

// For a list along y, a view of 300 by 200 with an inset of 10 gives a window of 280 plus
// cross_extra by 180. The content is as wide as that window and as high as the layout's extent.
void CReorderListContainer::FitAlong(Axis side) {
  const bool across = side != axis();
  const int window = GetView().GetSize().along(side) - 2 * GetLabelInset().along(side) +
                     (across ? style().cross_extra : 0);
  GetLabelView().SetSize(side, window);
  GetScrollView().GetView().SetSize(side, window);
  content().SetSize(side, across ? window : layout_.GetExtent());
}

void CReorderListContainer::ResetLayout() {
  content().RunLayout();
  ScrollTo(0);
}

void CReorderListContainer::SetDisplayValue(DisplayValue value) {
  CScrollingControl::SetDisplayValue(std::move(value));
  // The argument has been moved from, so the ids are read back from the stored value.
  layout_.SetChildIds(GetDisplayValue().ids());
}

void CReorderListContainer::OnPrimaryUp(const PointerEvent& /*event*/) {
  const CViewNode* dropped = layout_.Drop();
  if (dropped == nullptr) return;
  Reveal(*dropped, 0, ScrollMotion::kAnimated);
  OrderFocusList();
  Report({CallbackCode::kActivated, layout_.MatchChildren()});
}

void CReorderListContainer::OrderFocusList() {
  std::vector<CViewNode*> views;
  for (CViewNode* row : layout_.GetOrder()) {
    // The focus order is made of the views that take the focus, not of the rows around them; a row
    // without one stands for itself.
    CViewNode* inner = FindFocusableIn(*row, Direction::kForward);
    views.push_back(inner != nullptr ? inner : row);
  }
  ReorderFocusRange(views);
}

bool CReorderListContainer::OnKeyAction(KeyAction action) {
  if (action == KeyAction::kHome || action == KeyAction::kEnd) return FocusPageEnd(action);
  const std::optional<Direction> direction = DirectionOf(action);
  if (!direction || GetView().GetUserData() == nullptr) return false;
  if (!MoveFocusTo(FindNeighbour(*this, *direction))) {
    // At either end the key is posted as Down or Up, also when the list runs along x, and still
    // counts as taken.
    GetView().PostEvent(direction == Direction::kForward ? WidgetEvent::kDown : WidgetEvent::kUp);
  }
  return true;
}

bool CReorderListContainer::TakesKey(KeyAction action) const {
  if (action == KeyAction::kNone || action == KeyAction::kTab) return false;
  const bool sideways = action == KeyAction::kLeft || action == KeyAction::kRight;
  // Along x only Left and Right pass; along y the remaining keys except those two do.
  return sideways == (axis() == Axis::kX);
}

void CReorderListContainer::OnEvent(WidgetEvent event) {
  if (TakesKey(KeyOf(event))) {
    OnKeyAction(KeyOf(event));
  } else if (event == WidgetEvent::kFocusGained) {
    RevealFocus(ScrollMotion::kAnimated);
    JoinAndMarkFocusPath();
  } else if (event != WidgetEvent::kFocusLost) {
    GetView().PostEvent(event);
  }
}

}  // namespace orvo
