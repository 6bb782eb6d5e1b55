#include "toolkit/input/pointer_dispatcher.h"

#include "toolkit/application/application.h"
#include "toolkit/input/focus_manager.h"
#include "toolkit/render/redraw_manager.h"

namespace orvo {
namespace {

// How far from the press a release may be reported and still be a click.
constexpr int kClickTolerance = 20;

PointerEvent EventFor(const CViewNode& view, Point screen, CViewNode* hit) {
  return {screen - view.GetBounds().origin(), screen, hit};
}

}  // namespace

CPointerDispatcher::CPointerDispatcher(CGuiApplication& application, CFocusManager& focus)
    : focus_(focus) {
  application.AddPointerListener(*this);
}

Ref<CViewNode> CPointerDispatcher::HitTest(Point position) const {
  return root_ ? root_->HitTest(position, HitMode::kTargetsOnly) : nullptr;
}

void CPointerDispatcher::OnMove(Point position) {
  press_point_.reset();
  const Ref<CViewNode> hit = HitTest(position);
  if (hovered_ != hit.get()) {
    const Ref<CViewNode> left = std::exchange(hovered_, nullptr).get();
    if (left) left->ForwardPointerLeave(EventFor(*left, position, left.get()));
    // The control that changed the cursor may have been disabled or destroyed meanwhile.
    CRedrawManager::Instance().SetCursorImage(Image::kCursor);
  }
  if (captured_) {
    captured_->ForwardDragMove(EventFor(*captured_, position, hit.get()));
  } else if (hit) {
    hovered_ = hit.get();
    hit->ForwardPointerMove(EventFor(*hit, position, hit.get()));
  }
}

void CPointerDispatcher::OnPrimaryDown(Point position) {
  const Ref<CViewNode> hit = HitTest(position);
  if (!hit) return;
  captured_ = hit.get();
  captured_by_secondary_ = false;
  press_point_ = position;
  hit->ForwardPrimaryDown(EventFor(*hit, position, hit.get()));
}

void CPointerDispatcher::OnPrimaryUp(Point position) {
  const std::optional<Point> press_point = std::exchange(press_point_, std::nullopt);
  if (!captured_ || captured_by_secondary_) return;
  const Ref<CViewNode> pressed = std::exchange(captured_, nullptr).get();
  const bool clicked =
      press_point && IsNear(position, *press_point, kClickTolerance) && pressed->IsVisibleWithin();
  const Ref<CViewNode> hit = HitTest(position);

  CViewNode* focused = focus_.FindFocusable(FocusQuery::kFocused);
  const bool focus_elsewhere = focused != nullptr && focused != pressed.get();
  if (focus_elsewhere) {
    focused->ForwardClickOutside(EventFor(hit ? *hit : *focused, position, hit.get()));
  }
  pressed->ForwardPrimaryUp(EventFor(*pressed, position, hit.get()));

  if (!clicked) return;
  // Also when nothing has the focus, as after the focused view was removed.
  if (focused != pressed.get()) focus_.SetFocus(*pressed);
  // One of the handlers so far may have taken the view off the screen.
  if (root_ == pressed.get() || (root_ && pressed->IsDescendantOf(*root_))) {
    pressed->ForwardClick(EventFor(*pressed, position, hit.get()));
  }
}

void CPointerDispatcher::OnSecondaryDown(Point position) {
  // A primary press that it interrupts keeps its view, and gets its release next, but no click.
  press_point_.reset();
  if (captured_) return;
  captured_ = HitTest(position).get();
  captured_by_secondary_ = true;
}

void CPointerDispatcher::OnSecondaryUp(Point /*position*/) {
  if (std::exchange(captured_by_secondary_, false)) captured_ = nullptr;
}

void CPointerDispatcher::OnTertiaryDown(Point position) {
  if (const Ref<CViewNode> hit = HitTest(position)) {
    hit->ForwardTertiaryDown(EventFor(*hit, position, hit.get()));
  }
}

// Unless it is told, the view looks pointed at until the pointer has come and gone again.
void CPointerDispatcher::ResetHover() {
  const Ref<CViewNode> left = std::exchange(hovered_, nullptr).get();
  if (left) left->ForwardPointerLeave(EventFor(*left, left->GetBounds().origin(), left.get()));
}

void CPointerDispatcher::OnCancel() {
  press_point_.reset();
  OnSecondaryUp({});
  OnPrimaryUp({});
}

}  // namespace orvo
