// Drags a view and, when it is let go in motion, lets it glide to a halt.
#pragma once

#include "toolkit/motion/animation.h"
#include "toolkit/motion/fling_tracker.h"

namespace orvo {

class CWidgetAnimator final : private AnimationClient {
 public:
  explicit CWidgetAnimator(DragAxes axes = DragAxes::kBoth) : tracker_(axes) {}

  void SetTarget(CViewNode* view) { tracker_.SetTarget(view); }
  // Of the target's position, in the drag and in the glide.
  void SetLimits(Axis axis, AxisLimits limits) { tracker_.SetLimits(axis, limits); }
  void SetThumbDrag(bool on) { tracker_.SetThumbDrag(on); }
  // A glide ends on a multiple of the page's size, on each axis where that is not 0.
  void SetPageSize(Size size) { page_ = size; }

  // On the press, and on the release.
  void Begin();
  void Fling();

  bool IsDragging() const { return tracker_.IsDragging(); }
  bool IsGliding() const { return glide_.IsRunning(); }
  // For when something else is to move the target.
  void StopGliding() { glide_.Stop(); }

 private:
  void OnAnimationProgress(CAnimation& /*animation*/, double eased) override { Apply(eased); }
  void Apply(double t);

  CFlingTracker tracker_;
  CAnimation glide_{*this, 0, EaseOutQuad};
  Size page_;
  Point start_;
  Point end_;
};

}  // namespace orvo
