/*
 * Runs a panel through one cycle of opening and closing, driven by the pointer and an animation.
 * Slide sets the target state and starts the animation, whose progress moves the whole view
 * between its home position and one width to the right. Since open_ holds the target from the
 * start of a slide, the pointer handlers also check that no slide is running.
 */
#include "toolkit/containers/sliding_panel_container.h"

#include "toolkit/application/application.h"
#include "toolkit/containers/focus_search.h"

namespace orvo {
namespace {

constexpr int kCornerSize = 20;

}  // namespace

CSlidingPanelContainer::CSlidingPanelContainer(CViewNode& parent)
    : CControl(parent),
      content_(CViewNode::Create(GetLabelView())),
      layout_(InstallLayout<CStackLayout>(content_)) {
  content_.SetVisible(false);
}

void CSlidingPanelContainer::ApplyProperties(PropertyList list) {
  CControl::ApplyProperties(list);
  if (const std::optional<Axis> axis = AxisOf(style().orientation)) {
    SetLayoutSpacing(layout_, *axis, style().list_start, style().list_gap);
  }
  if (const std::optional<ImageReference> image = style().image[Look::kNormal].Get()) {
    content_.ShowImage(*image);
  }
  content_.RunLayout();
}

void CSlidingPanelContainer::OnWidthChanged() {
  FitLabelWidth();
  content_.SetWidth(GetLabelView().GetWidth());
}

void CSlidingPanelContainer::OnHeightChanged() {
  FitLabelHeight();
  content_.SetHeight(GetLabelView().GetHeight());
}

void CSlidingPanelContainer::OnPointerMove(const PointerEvent& event) {
  if (open_ || slide_.IsRunning()) return;
  const Rect area = GetView().GetBounds();
  // With the view's right edge at 800 and its top at 0, the corner begins at x 780 and ends at y
  // 20, both included.
  if (event.screen.x >= area.right - kCornerSize && event.screen.y <= area.top + kCornerSize) {
    Slide(/*open=*/true);
  }
}

void CSlidingPanelContainer::CloseIfLeftOf(Point pointer) {
  if (open_ && !slide_.IsRunning() && pointer.x < GetView().GetAbsX()) Slide(/*open=*/false);
}

void CSlidingPanelContainer::Slide(bool open) {
  // The position is taken once, before the first slide moves the view, and both directions are
  // measured from it.
  if (!home_) home_ = GetView().GetPosition();
  open_ = open;
  slide_.Start();
  for (CViewNode& child : content_.children()) {
    if (!child.GetSelectable()) continue;
    // Children take part in the focus search just while the panel is open or opening, so a closing
    // panel gives them up before it is out of sight.
    CGuiApplication::Instance().RegisterFocusable(child, open && child.GetEnabled());
  }
}

void CSlidingPanelContainer::OnAnimationProgress(CAnimation& /*animation*/, double eased) {
  // A panel 200 wide with its home at x 500 starts opening from x 700 and ends a close there.
  const Point out = *home_ + Point{GetView().GetWidth(), 0};
  GetView().SetPosition(open_ ? Interpolate(out, *home_, eased) : Interpolate(*home_, out, eased));
  // The content appears after the view has been moved, so that it does not flash at the home
  // position before sliding in.
  content_.SetVisible(true);
}

void CSlidingPanelContainer::OnAnimationFinished(CAnimation& /*animation*/) {
  GetView().SetPosition(*home_);
  if (open_) return;
  // The view is back at its home position by now, so it has to be hidden too. EnsureFocus comes
  // last, when the panel can no longer be seen.
  GetView().SetVisible(false);
  content_.SetVisible(false);
  CFocusManager::Instance().EnsureFocus();
}

bool CSlidingPanelContainer::OnKeyAction(KeyAction action) {
  return (action == KeyAction::kUp || action == KeyAction::kDown) &&
         MoveFocusTo(FindNeighbour(*this, *DirectionOf(action)));
}

void CSlidingPanelContainer::OnEvent(WidgetEvent event) {
  switch (event) {
    case WidgetEvent::kUp:
    case WidgetEvent::kDown:
      OnKeyAction(KeyOf(event));
      return;
    case WidgetEvent::kFocusGained:
      return JoinFocusPath();
    case WidgetEvent::kPointerLeft:
      // The pointer can go straight from a child to the outside.
      CloseIfLeftOf(CGuiApplication::Instance().GetPointerPosition());
      [[fallthrough]];
    default:
      return GetView().PostEvent(event);
  }
}

}  // namespace orvo
