#include "netupdate/transport/waiting.h"

#include "netupdate/failure_log.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

constexpr uint64_t kTick = Milliseconds(100);

// Data that flows is polled for without a pause; only after this long is the peer taken as slow.
constexpr uint64_t kEagerTime = 2 * kTick;
constexpr uint64_t kPause = Milliseconds(5);

constexpr uint64_t kMicrosecond = Milliseconds(1) / 1000;

struct Link {
  volatile bool lost = false;
};

ModuleState<Link> g_link;

}  // namespace

void Doze(uint64_t time) {
  Event timer;
  if (!Failed(CreateTimerEvent(timer, nullptr, nullptr, TimerRelative, time))) {
    const EFI_EVENT event = timer.get();
    size_t index = 0;
    if (CurrentTpl() == TPL_APPLICATION && !Failed(Boot().WaitForEvent(1, &event, &index))) return;
  }
  Boot().Stall(time / kMicrosecond);
}

void SetLinkLost(bool lost) { g_link->lost = lost; }

void EFIAPI Waiter::NetTimeoutNotify(EFI_EVENT, void* waiter) {
  auto& self = *static_cast<Waiter*>(waiter);
  self.waited_ = self.waited_ + kTick;
  self.clock_ = self.clock_ + kTick;
}

EFI_STATUS Waiter::Start() {
  waited_ = 0;
  if (ticks_) return EFI_SUCCESS;
  // Above the tokens' level, so that time runs out even where they cannot complete.
  return LogFailure(
      CreateTimerEvent(ticks_, NetTimeoutNotify, this, TimerPeriodic, kTick, TPL_NOTIFY),
      "Create Time Event fail = %r\n");
}

EFI_STATUS Waiter::EndRound(uint64_t limit) const {
  if (g_link->lost) return EFI_NO_MEDIA;
  if (waited_ >= limit) return EFI_TIMEOUT;
  if (waited_ >= kEagerTime) Doze(kPause);
  return EFI_SUCCESS;
}

}  // namespace orvo
