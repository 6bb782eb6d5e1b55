#include "toolkit/application/control_timer_service.h"

#include "toolkit/view/view_node.h"

namespace orvo {

ViewTimer::ViewTimer()
    : ControlTimer([this] {
        if (view_) view_->ForwardTimer();
      }) {}

void ViewTimer::SetView(CViewNode* view) { view_ = view; }

CControlTimerService::CControlTimerService(CGuiApplication& application) {
  application.AddPeriodicTimer(*this, kTickInMilliseconds);
}

void CControlTimerService::AddTimer(ControlTimer& timer, int ticks) {
  if (ticks <= 0) return ReleaseTimer(timer);
  timer.reload_ = ticks;
  timer.count_ = ticks;
  timers_.Add(timer);
}

void CControlTimerService::OnTick() {
  timers_.ForEach([](ControlTimer& timer) {
    if (--timer.count_ > 0) return;
    timer.count_ = timer.reload_;
    // A copy, for the call may destroy the timer.
    const std::function<void()> on_expiry = timer.on_expiry_;
    on_expiry();
  });
}

}  // namespace orvo
