#include "toolkit/motion/animation.h"

#include <algorithm>

#include "toolkit/motion/animation_table.h"

namespace orvo {

void CAnimation::Start() {
  start_ = NowInMilliseconds();
  stopped_at_.reset();
  running_ = true;
  ++starts_;
  CAnimationTable::Instance().Add(*this);
  OnStarted();
}

void CAnimation::Stop() {
  if (std::exchange(running_, false)) stopped_at_ = NowInMilliseconds();
}

void CAnimation::Resume() {
  if (!stopped_at_) return;
  start_ += NowInMilliseconds() - *stopped_at_;
  stopped_at_.reset();
  running_ = true;
  CAnimationTable::Instance().Add(*this);
}

void CAnimation::Advance(Instant now) {
  // It may have been started by another's notice, after the tick had read the clock.
  const Instant elapsed = std::max<Instant>(now - start_, 0);
  const bool over = elapsed >= duration_;
  const double forward = over ? 1 : static_cast<double>(elapsed) / duration_;
  const double progress = reversed_ ? 1 - forward : forward;
  if (!over) return OnProgress(progress);

  // The next run is set up before the notices, so that what they do to the animation stands.
  running_ = loop_ != AnimationLoop::kOnce;
  if (loop_ == AnimationLoop::kAutoReverse) reversed_ = !reversed_;
  start_ = now;
  const WeakRef alive(this);
  const uint32_t starts = starts_;
  OnProgress(progress);
  if (alive && starts_ == starts) OnFinished();
}

}  // namespace orvo
