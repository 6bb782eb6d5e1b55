/*
 * Moves the focus and the window together through a vertical stack of rows. Up and Down move the
 * focus, and the event that follows scrolls it into sight; paging works the other way round,
 * scrolling first and then focusing a row in the window. Whatever measures rows for paging needs
 * them at rest, so scrolling is settled beforehand.
 */
#include "toolkit/containers/vertical_list_container.h"

#include "toolkit/containers/tree_node_container.h"
#include "toolkit/render/screen.h"

namespace orvo {

CVerticalListContainer::CVerticalListContainer(CViewNode& parent)
    : CScrollingControl(parent, Axis::kY), layout_(InstallLayout<CStackLayout>(content())) {
  SetClassId(kClassId);
  layout_.SetAxis(Axis::kY);
  content().SetAutoHeight(true);
}

void CVerticalListContainer::ApplyProperties(PropertyList list) {
  CScrollingControl::ApplyProperties(list);
  layout_.SetStart(ScaleX(style().list_start));
  layout_.SetGap(ScaleX(style().list_gap));
  content().RunLayout();
}

bool CVerticalListContainer::OnKeyAction(KeyAction action) {
  switch (action) {
    case KeyAction::kUp:
    case KeyAction::kDown:
      Step(*DirectionOf(action));
      return true;
    case KeyAction::kPageUp:
    case KeyAction::kPageDown:
      TurnPage(action == KeyAction::kPageUp ? Direction::kBackward : Direction::kForward);
      return true;
    case KeyAction::kHome:
    case KeyAction::kEnd:
      GoToEnd(action == KeyAction::kHome ? Direction::kBackward : Direction::kForward);
      return true;
    default:
      return false;
  }
}

void CVerticalListContainer::Step(Direction direction) {
  // With no further row to focus, the step goes on to the very end of the content.
  if (!MoveFocusTo(FindNeighbour(*this, direction))) GoToEnd(direction);
}

// It goes past the outermost row that takes the focus, so that the texts beyond it can be read.
void CVerticalListContainer::GoToEnd(Direction direction) {
  SettleScrolling();
  const bool top = direction == Direction::kBackward;
  MoveFocusTo(FindFirstFocusable(content(), top ? Direction::kForward : Direction::kBackward));
  // This comes after the focus move, so that it replaces any scroll that move set off and the
  // content ends at its limit.
  ScrollTo(top ? 0 : GetScrollView().GetMaxOffset(), ScrollMotion::kAnimated);
}

void CVerticalListContainer::TurnPage(Direction direction) {
  SettleScrolling();
  const int offset = GetScrollView().GetOffset();
  const int step = PageStep(direction);
  // The jump is immediate, so the offset below and the row positions are already those of the new
  // page. At the limit the offset does not change, and the focus stays where it is.
  ScrollTo(direction == Direction::kForward ? offset + step : offset - step);
  if (GetScrollView().GetOffset() != offset) FocusFirstRowInSight();
}

// A row that the window's edge cuts is shown whole on the next page.
int CVerticalListContainer::PageStep(Direction direction) const {
  const Rect window = viewport();
  const bool forward = direction == Direction::kForward;
  const int edge = forward ? window.bottom : window.top;
  for (const CViewNode& row : content().children()) {
    const Rect area = row.GetBounds();
    if (!row.GetVisible() || area.top >= edge || area.bottom <= edge) continue;
    // Going forward in a window from 0 to 100, a row from 90 to 120 gives a step of 90, which puts
    // it at the top. A row that fills the window or more gives no positive step, and the page is
    // then the window's full height.
    const int step = forward ? area.top - window.top : window.bottom - area.bottom;
    if (step > 0) return step;
  }
  return window.height();
}

void CVerticalListContainer::FocusFirstRowInSight() {
  const Rect window = viewport();
  for (CViewNode& row : content().children()) {
    // A row counts by its top edge, so one cut by the top of the window is passed over. Rows that
    // take no focus are passed over as well.
    if (row.GetAbsY() < window.top || row.GetAbsY() >= window.bottom) continue;
    if (MoveFocusTo(FindFocusableIn(row, Direction::kForward))) return;
  }
}

void CVerticalListContainer::ShowLastRow() {
  const Ref hold(this);
  // The row is held because its focus handler could remove it before the blur is sent. A row that
  // already has the focus is not sent the pair, as the blur would reach it while it is still
  // focused.
  const Ref<CViewNode> last = FindFirstFocusable(content(), Direction::kBackward);
  if (last && last.get() != FindFocusable(FocusQuery::kFocused)) {
    last->ForwardFocus();
    last->ForwardBlur();
  }
  ScrollTo(GetScrollView().GetMaxOffset(), ScrollMotion::kAnimated);
}

// A tree node's view takes in its whole branch, of which only the title has the focus.
const CViewNode* CVerticalListContainer::FocusedTreeTitle() const {
  CViewNode* focus = FindFocusable(FocusQuery::kFocused);
  const auto* node = OwnerAs<CTreeNodeContainer>(focus);
  return node != nullptr && focus->IsDescendantOf(content()) ? &node->GetTitleView() : nullptr;
}

void CVerticalListContainer::OnEvent(WidgetEvent event) {
  if (event == WidgetEvent::kFocusGained || event == WidgetEvent::kRevealFocus) {
    const bool gained = event == WidgetEvent::kFocusGained;
    if (const CViewNode* title = FocusedTreeTitle()) {
      // A tree row is brought in without a margin and at once, even when the focus has just moved
      // to it.
      Reveal(*title, 0, ScrollMotion::kAtOnce);
    } else {
      RevealFocus(gained ? ScrollMotion::kAnimated : ScrollMotion::kAtOnce);
    }
    if (gained) JoinAndMarkFocusPath();
  } else if (event == WidgetEvent::kOrderChanged) {
    RestoreOrderAround(GetView());
  } else if (event != WidgetEvent::kFocusLost && !OnKeyAction(KeyOf(event))) {
    GetView().PostEvent(event);
  }
}

}  // namespace orvo
