/*
 * Moves a content view inside a clipped window and shows a thumb for vertical scrolling. The
 * content's position is the offset negated, so it lies between -GetMaxOffset() and 0. A change of
 * axis or content refits the animator's limits, the position and the thumb together, and presses
 * and releases of the pointer go to the animator.
 */
#include "toolkit/containers/scroll_view.h"

#include "toolkit/theme.h"
#include "toolkit/widgets/control.h"

namespace orvo {
namespace {

constexpr int kThumbWidth = 3;
constexpr int kThumbFromRight = 10;
constexpr int kShortestThumb = 10;
constexpr int kGripSlack = 3;  // On each side of the thumb.

constexpr auto kAnyGeometry = static_cast<ViewChange>(static_cast<uint8_t>(ViewChange::kPosition) |
                                                      static_cast<uint8_t>(ViewChange::kSize));

}  // namespace

CScrollView::CScrollView(CViewNode& parent, Axis axis)
    : CViewObject(parent),
      axis_(axis),
      grip_(CViewNode::Create(GetView())),
      thumb_(CViewNode::Create(grip_)) {
  GetView().SetClipChildren(true);
  GetView().SetHitTarget(true);
  grip_.SetHitTarget(true);
  grip_.SetVisible(false);
  thumb_.SetX(kGripSlack);
  thumb_.SetBackgroundColor(theme::kScrollThumb);
}

void CScrollView::SetContent(CViewNode& content) {
  content_ = &content;
  content.LowerSelf();
  content.AddListener(content_listener_, kAnyGeometry);
  animator_.SetTarget(&content);
  OnContentResized();
}

void CScrollView::SetAxis(Axis axis) {
  axis_ = axis;
  OnContentResized();
}

int CScrollView::GetMaxOffset() const {
  if (!content_) return 0;
  return std::max(content_->GetSize().along(axis_) - GetView().GetSize().along(axis_), 0);
}

void CScrollView::OnContentResized() {
  if (!content_) return;
  const AxisLimits limits{-GetMaxOffset(), 0};
  animator_.SetLimits(axis_, limits);
  animator_.SetLimits(axis_ == Axis::kX ? Axis::kY : Axis::kX, {0, 0});
  // If content of 1000 in a window of 200 shrinks to 500 at offset 800, the limits become -300 and
  // 0, and the offset drops to 300.
  content_->SetPosition(axis_, limits.Clamp(-GetOffset()));
  PlaceThumb();
}

void CScrollView::PlaceThumb() {
  const int window = GetView().GetHeight();
  const bool needed = axis_ == Axis::kY && GetMaxOffset() > 0 && window > 0;
  grip_.SetVisible(needed);
  thumb_.SetVisible(needed);
  if (!needed) return;

  const auto to_bar = [&](int length) {
    // Widened to 64 bits, as length times window could overflow an int. The divisor is above 0,
    // because the content is higher than the window here.
    return static_cast<int>(int64_t{length} * window / content_->GetHeight());
  };
  // A height of 1000 in a window of 200 gives a length of 40. At 10000 it would be 4, so 10 is
  // used, and the limit on the position below then stops the grip at 190 instead of 196.
  const int length = std::max(window - to_bar(GetMaxOffset()), kShortestThumb);
  thumb_.SetSize({kThumbWidth, length});
  grip_.SetSize({kThumbWidth + 2 * kGripSlack, length});
  grip_.SetPosition({GetView().GetWidth() - kThumbFromRight - kGripSlack,
                     std::min(to_bar(GetOffset()), window - length)});
}

void CScrollView::OnPrimaryDown(const PointerEvent& event) {
  // The grip is 9 wide around a thumb of 3, so a press just beside the thumb drags it too.
  animator_.SetThumbDrag(event.hit == &grip_);
  animator_.Begin();
}

void CScrollView::OnPrimaryUp(const PointerEvent& event) {
  animator_.Fling();
  CViewObject::OnPrimaryUp(event);
}

void CScrollView::OnEvent(WidgetEvent event) {
  const bool about_focus = event == WidgetEvent::kRevealFocus ||
                           event == WidgetEvent::kFocusGained || event == WidgetEvent::kFocusLost;
  // Events of other kinds end here.
  if (about_focus || event == WidgetEvent::kOrderChanged || KeyOf(event) != KeyAction::kNone) {
    GetView().PostEvent(event);
  }
}

}  // namespace orvo
