// A progress from 0 to 1 over a span of real time, reported once in each turn of the main loop.
#pragma once

#include <optional>

#include "toolkit/base/clock.h"
#include "toolkit/base/ref.h"

namespace orvo {

class CAnimation;

// A notice may start, stop or destroy any animation, this one included.
class AnimationClient {
 public:
  virtual void OnAnimationStarted(CAnimation& /*animation*/) {}
  // A run ends with one report of its end value, and then with `OnAnimationFinished`.
  virtual void OnAnimationProgress(CAnimation& /*animation*/, double /*eased*/) {}
  virtual void OnAnimationFinished(CAnimation& /*animation*/) {}

 protected:
  ~AnimationClient() = default;
};

using Easing = double (*)(double);

constexpr double EaseLinear(double t) { return t; }
constexpr double EaseOutQuad(double t) { return -t * (t - 2); }
constexpr double EaseInCubic(double t) { return t * t * t; }

// What follows the end of a run.
enum class AnimationLoop : uint8_t { kOnce, kRepeat, kAutoReverse };

// Destroying it stops it.
class CAnimation final : public Watched {
 public:
  CAnimation(AnimationClient& client, int duration_in_milliseconds, Easing easing = EaseLinear,
             AnimationLoop loop = AnimationLoop::kOnce)
      : client_(client), duration_(duration_in_milliseconds), easing_(easing), loop_(loop) {}
  CAnimation(const CAnimation&) = delete;
  CAnimation& operator=(const CAnimation&) = delete;

  int GetDuration() const { return duration_; }
  void SetDuration(int milliseconds) { duration_ = milliseconds; }
  // Runs from 1 down to 0.
  void SetReversed(bool on) { reversed_ = on; }

  // From the beginning, also when it is running.
  void Start();
  // Without a further notice.
  void Stop();
  // Goes on where `Stop` broke off.
  void Resume();
  bool IsRunning() const { return running_; }

 private:
  friend class CAnimationTable;

  void Advance(Instant now);
  // The notices of a run, which the client hears of; the progress is eased first.
  void OnStarted() { client_.OnAnimationStarted(*this); }
  void OnProgress(double progress) { client_.OnAnimationProgress(*this, easing_(progress)); }
  void OnFinished() { client_.OnAnimationFinished(*this); }

  AnimationClient& client_;
  int duration_;
  Easing easing_;
  AnimationLoop loop_;
  bool reversed_ = false;
  bool running_ = false;
  Instant start_ = 0;
  std::optional<Instant> stopped_at_;
  uint32_t starts_ = 0;
};

}  // namespace orvo
