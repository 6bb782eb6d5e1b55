/*
 * Routes keys by navigation mode and runs the page's one animation. OnEvent moves the focus among
 * the page's own views or posts the event on, while OnKeyAction walks the focus list and reports
 * what is left. A move starts with PlaceForMove, which fixes home_; OnMoveProgress then draws each
 * step until OnMoveFinished restores the page and releases the refresh hold.
 */
#include "toolkit/containers/page_container.h"

#include "toolkit/render/screen.h"

namespace orvo {

CPageContainer::CPageContainer(CViewNode& parent) : CControl(parent) { SetClassId(kClassId); }

void CPageContainer::ApplyProperties(PropertyList list) {
  CControl::ApplyProperties(list);
  ShowFrameColors(Look::kNormal);
  list.Read(property::kKeepTab, keeps_tab_);
  list.Read(property::kNavigationMode, mode_);
  if (mode_ > NavigationMode::kPassEverything) mode_ = NavigationMode::kSiblings;
  if (const std::optional<uint8_t> ticks = list.Find(property::kTimeoutTicks)) {
    CControlTimerService::Instance().AddTimer(timeout_, *ticks);
  }
  if (const std::optional<bool> clip = list.Find(property::kClipChildren)) {
    GetView().SetClipChildren(*clip);
  }
}

bool CPageContainer::OnKeyAction(KeyAction action) {
  if (MoveInFocusList(action)) return true;
  return Report({.code = CodeOf(action), .character = GetKeyChar()}).handled;
}

bool CPageContainer::MoveInFocusList(KeyAction action) {
  if (action == KeyAction::kHome) {
    CGuiApplication::Instance().FocusFirst();
    return true;
  }
  if (action == KeyAction::kEnd) return GoToEnd();
  // Tab has no direction, so it is let through by name and then goes forward with Right and Down.
  if (action != KeyAction::kTab && !DirectionOf(action)) return false;
  if (DirectionOf(action) == Direction::kBackward) {
    return MoveFocusTo(FindFocusable(FocusQuery::kPrevious)) ||
           MoveFocusTo(FindFocusable(FocusQuery::kLastEnabled));
  }
  return MoveFocusTo(FindFocusable(FocusQuery::kNext)) ||
         MoveFocusTo(FindFocusable(FocusQuery::kFirstEnabled));
}

// A list around the last view is offered the key too, to scroll to its end. So is this page.
bool CPageContainer::GoToEnd() {
  // The walk below can reach this page's own OnKeyAction, which comes back here; answering true
  // ends that walk.
  if (offering_end_) return true;
  Ref<CViewNode> view = FindFocusable(FocusQuery::kLastEnabled);
  if (!MoveFocusTo(view.get())) return false;
  offering_end_ = true;
  bool handled = false;
  while (!handled && (view = view->GetParent())) handled = view->ForwardKeyAction(KeyAction::kEnd);
  offering_end_ = false;
  return true;
}

void CPageContainer::OnEvent(WidgetEvent event) {
  if (mode_ == NavigationMode::kPassEverything) return GetView().PostEvent(event);
  const bool among_siblings = mode_ == NavigationMode::kSiblings;
  switch (event) {
    case WidgetEvent::kLeft:
    case WidgetEvent::kRight:
      return MoveWithin(event);
    case WidgetEvent::kUp:
    case WidgetEvent::kDown:
      return OnUpOrDown(event);
    case WidgetEvent::kTab:
      if (!among_siblings && !keeps_tab_) return GetView().PostEvent(event);
      MoveFocusTo(FindNeighbourAround(*this, Direction::kForward));
      return;
    case WidgetEvent::kFocusGained:
      return among_siblings ? JoinFocusPath() : JoinAndMarkFocusPath();
    case WidgetEvent::kListClosed:
      return GetView().PostEvent(event);
    default:
      return;
  }
}

void CPageContainer::OnUpOrDown(WidgetEvent event) {
  if (mode_ == NavigationMode::kWrap || mode_ == NavigationMode::kWrapOnScreen) {
    return MoveWithin(event);
  }
  // Under kPassUp, Up is posted and Down ends here; under kSiblings and kLeftAndRightOnly both end
  // here.
  const NavigationMode passing =
      event == WidgetEvent::kUp ? NavigationMode::kPassUp : NavigationMode::kPassDown;
  if (mode_ == passing || mode_ == NavigationMode::kPassUpAndDown) GetView().PostEvent(event);
}

void CPageContainer::MoveWithin(WidgetEvent event) {
  // Callers pass only the four arrows; an event without a direction would leave the optional
  // empty.
  const Direction direction = *DirectionOf(KeyOf(event));
  if (WrapsAround()) {
    MoveFocusTo(FindNeighbourAround(*this, direction));
  } else if (!MoveFocusTo(FindNeighbour(*this, direction)) &&
             mode_ != NavigationMode::kLeftAndRightOnly) {
    GetView().PostEvent(event);
  }
}

bool CPageContainer::WrapsAround() const {
  if (mode_ == NavigationMode::kWrapOnScreen || mode_ == NavigationMode::kLeftAndRightOnly) {
    // Off a screen these two modes stop at the ends, where kWrapOnScreen posts the key and
    // kLeftAndRightOnly drops it.
    return OwnerAs<CScreen>(GetView().GetOwnedAncestor()) != nullptr;
  }
  return mode_ != NavigationMode::kSiblings;
}

void CPageContainer::PlaceForMove() {
  // Taken once only: a later call may come while the page is shifted, and would make that place
  // its home.
  if (!home_) home_ = GetView().GetPosition();
  OnMoveProgress(0);
}

void CPageContainer::StartMove() {
  if (fade_out_) GetView().SetVisible(true);
  // Otherwise the page would show in its place for a frame before it slides there.
  PlaceForMove();
  move_.Start();
  refresh_hold_.Take();
}

void CPageContainer::StopMove() {
  // Without a move home_ may be empty, and OnMoveFinished reads it.
  if (!move_.IsRunning()) return;
  move_.Stop();
  OnMoveFinished();
}

void CPageContainer::OnMoveProgress(double eased) {
  CViewNode& view = GetView();
  if (fade_out_) return view.SetAlpha(static_cast<uint8_t>(Interpolate(kOpaqueAlpha, 0, eased)));
  // With home at x 100 and a width of 800, the page goes from 900 through 500 at 0.5 to 100.
  view.SetPosition(Interpolate(*home_ + Point{view.GetWidth(), 0}, *home_, eased));
}

void CPageContainer::OnMoveFinished() {
  // Cleared first, so that ShowsWhenHidden is false by the time the page is hidden.
  if (std::exchange(fade_out_, false)) {
    GetView().SetVisible(false);
    // Opaque again only once hidden, or the page would flash up at the end of its fade.
    GetView().SetAlpha(kOpaqueAlpha);
  }
  GetView().SetPosition(*home_);
  refresh_hold_.Release();
}

}  // namespace orvo
