/*
 * Hands a drag over to an animated glide. Fling takes the tracker's velocity, works out the
 * resting place and duration for a steady deceleration, and starts glide_, whose progress moves
 * the target through Apply under the same limits as the drag.
 */
#include "toolkit/motion/widget_animator.h"

#include <cstdlib>

namespace orvo {
namespace {

constexpr double kDeceleration = 1400;  // In pixels a second, every second.
constexpr double kShortestGlideSeconds = 0.5;
constexpr int kFastestFling = 20'000;  // Reports that come in a burst can measure any speed.

int SpeedOf(double velocity) {
  // Clamped while still a double, because a value beyond the range of int could not be converted.
  return static_cast<int>(std::clamp<double>(velocity, -kFastestFling, kFastestFling));
}

double SecondsToStop(int speed) { return std::abs(speed) / kDeceleration; }

// From 0 at a speed of 1400, stopping takes 1 second and 700 pixels. With a page of 300, (150 +
// 700) / 300 is 2, so it rests at 600; a speed of -1400 gives -600, as the step takes the sign of
// the speed.
int RestingPlace(int start, int speed, int page) {
  const int end = static_cast<int>(start + speed * SecondsToStop(speed) / 2);
  if (page == 0) return end;
  const int step = speed < 0 ? -page : page;
  return (step / 2 + end) / step * step;
}

}  // namespace

void CWidgetAnimator::Begin() {
  StopGliding();
  tracker_.Begin();
}

void CWidgetAnimator::Fling() {
  tracker_.End();
  const Velocity velocity = tracker_.GetVelocity();
  const Point speed{Includes(tracker_.GetMode(), Axis::kX) ? SpeedOf(velocity.x) : 0,
                    Includes(tracker_.GetMode(), Axis::kY) ? SpeedOf(velocity.y) : 0};
  if (speed == Point() || tracker_.GetTarget() == nullptr) return;

  start_ = tracker_.GetTarget()->GetPosition();
  end_ = {RestingPlace(start_.x, speed.x, page_.width),
          RestingPlace(start_.y, speed.y, page_.height)};
  // Both axes share one animation, so the slower one to stop sets the time for both.
  const double seconds =
      std::max({SecondsToStop(speed.x), SecondsToStop(speed.y), kShortestGlideSeconds});
  glide_.SetDuration(static_cast<int>(seconds * 1000));
  glide_.Start();
}

void CWidgetAnimator::Apply(double t) {
  // The target may have gone during the glide.
  if (CViewNode* target = tracker_.GetTarget()) {
    target->SetPosition(tracker_.Constrain(Interpolate(start_, end_, t), target->GetPosition()));
  }
}

}  // namespace orvo
