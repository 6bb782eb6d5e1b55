// The widgets' timers, which count in ticks of 100 ms and repeat until they are released.
#pragma once

#include <functional>

#include "toolkit/application/application.h"

namespace orvo {

// Destroying it releases it.
class ControlTimer : public Watched {
 public:
  explicit ControlTimer(std::function<void()> on_expiry) : on_expiry_(std::move(on_expiry)) {}
  ControlTimer(const ControlTimer&) = delete;
  ControlTimer& operator=(const ControlTimer&) = delete;

 private:
  friend class CControlTimerService;

  std::function<void()> on_expiry_;
  int reload_ = 0;
  int count_ = 0;
};

// A timer that calls `OnTimer` of a view's owner, for as long as that view lives.
class ViewTimer final : public ControlTimer {
 public:
  ViewTimer();

  // The count goes on as it was.
  void SetView(CViewNode* view);

 private:
  WeakRef<CViewNode> view_;
};

class CControlTimerService final : public PeriodicTimer {
 public:
  static constexpr int kTickInMilliseconds = 100;

  explicit CControlTimerService(CGuiApplication& application);

  static CControlTimerService& Instance();

  // A timer that is running starts over. With no ticks it never expires.
  void AddTimer(ControlTimer& timer, int ticks);
  void ReleaseTimer(ControlTimer& timer) { timers_.Remove(timer); }

  void OnTick() override;

 private:
  WatchList<ControlTimer> timers_;
};

}  // namespace orvo
