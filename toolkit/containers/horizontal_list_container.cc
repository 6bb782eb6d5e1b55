/*
 * Turns keys into steps of the focus through the items and keeps the focused one in view. Left and
 * Right events join the key actions in OnKeyAction, which hands arrows to Step, and Home and End
 * to FocusPageEnd.
 */
#include "toolkit/containers/horizontal_list_container.h"

namespace orvo {

CHorizontalListContainer::CHorizontalListContainer(CViewNode& parent)
    : CScrollingControl(parent, Axis::kX), layout_(InstallLayout<CStackLayout>(content())) {
  SetClassId(kClassId);
  content().SetAutoWidth(true);
}

void CHorizontalListContainer::ApplyProperties(PropertyList list) {
  CScrollingControl::ApplyProperties(list);
  list.Read(property::kActivateFocusedItem, activate_focused_);
  list.Read(property::kNoWrap, no_wrap_);
  SetLayoutSpacing(layout_, Axis::kX, style().list_start, style().list_gap);
  content().RunLayout();
}

bool CHorizontalListContainer::OnKeyAction(KeyAction action) {
  if (const std::optional<Direction> direction = DirectionOf(action)) return Step(*direction);
  return (action == KeyAction::kHome || action == KeyAction::kEnd) && FocusPageEnd(action);
}

bool CHorizontalListContainer::Step(Direction direction) {
  if (GetView().GetUserData() == nullptr) return false;
  // Held weakly, since handlers that run on the focus change may destroy the item before it is
  // activated.
  const WeakRef item(no_wrap_ ? FindNeighbour(*this, direction)
                              : FindNeighbourAround(*this, direction));
  if (!MoveFocusTo(item.get())) {
    // Only a step back past the first item is posted; one past the last is merely refused.
    if (no_wrap_ && direction == Direction::kBackward) GetView().PostEvent(WidgetEvent::kLeft);
    return false;
  }
  if (activate_focused_ && item) item->ForwardKeyAction(KeyAction::kEnter);
  return true;
}

void CHorizontalListContainer::OnEvent(WidgetEvent event) {
  switch (event) {
    case WidgetEvent::kLeft:
    case WidgetEvent::kRight:
      OnKeyAction(KeyOf(event));
      return;
    case WidgetEvent::kFocusGained:
      RevealFocus(ScrollMotion::kAnimated);
      return JoinAndMarkFocusPath();
    default:
      return GetView().PostEvent(event);
  }
}

}  // namespace orvo
