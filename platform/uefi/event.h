// An owned firmware event, timers, and scoped changes of the task priority level.
#pragma once

#include <utility>

#include "platform/uefi/system_table.h"

namespace orvo {

// Timers count in units of 100 ns.
constexpr uint64_t Milliseconds(uint64_t count) { return count * 10'000; }
constexpr uint64_t Seconds(uint64_t count) { return Milliseconds(count * 1000); }

class Event {
 public:
  Event() = default;
  Event(Event&& other) noexcept { *this = std::move(other); }
  Event& operator=(Event&& other) noexcept;
  ~Event() { Close(); }

  // Each replaces the event that was held.
  EFI_STATUS Create(uint32_t type, EFI_TPL tpl, EFI_EVENT_NOTIFY notify, void* context);
  EFI_STATUS CreateInGroup(const EFI_GUID& group, EFI_TPL tpl, EFI_EVENT_NOTIFY notify,
                           void* context);

  // Runs `notify` at TPL_CALLBACK whenever the protocol is installed from now on.
  EFI_STATUS WatchProtocol(const EFI_GUID& protocol, EFI_EVENT_NOTIFY notify, void* context,
                           void** registration = nullptr);

  void Close();

  explicit operator bool() const { return event_ != nullptr; }
  EFI_EVENT get() const { return event_; }

  void Signal() const { Boot().SignalEvent(event_); }
  EFI_STATUS SetTimer(EFI_TIMER_DELAY type, uint64_t time) const {
    return Boot().SetTimer(event_, type, time);
  }

  // For an event without a notify function: whether it was signalled since this was last asked.
  bool Poll() const { return Boot().CheckEvent(event_) == EFI_SUCCESS; }

  // Hands the event to someone who will close it.
  [[nodiscard]] EFI_EVENT Release() { return std::exchange(event_, nullptr); }

 private:
  EFI_EVENT event_ = nullptr;
};

// Creates and starts a timer. Without a notify function it is one to poll or wait for.
EFI_STATUS CreateTimerEvent(Event& event, EFI_EVENT_NOTIFY notify, void* context,
                            EFI_TIMER_DELAY type, uint64_t time, EFI_TPL tpl = TPL_CALLBACK);

inline void CloseEventAndClear(Event& event) { event.Close(); }

// A notify function that sets the bool that its context points to.
void EFIAPI SetFlagCallback(EFI_EVENT event, void* flag);

EFI_STATUS SignalEventGroup(const EFI_GUID& group);

EFI_TPL CurrentTpl();

// Runs a scope at the given level, be that above or below the caller's.
class ScopedTpl {
 public:
  explicit ScopedTpl(EFI_TPL tpl) : callers_(Boot().RaiseTPL(TPL_HIGH_LEVEL)) {
    Boot().RestoreTPL(tpl);
  }
  ScopedTpl(const ScopedTpl&) = delete;
  ScopedTpl& operator=(const ScopedTpl&) = delete;
  ~ScopedTpl() {
    Boot().RaiseTPL(TPL_HIGH_LEVEL);
    Boot().RestoreTPL(callers_);
  }

 private:
  EFI_TPL callers_;
};

}  // namespace orvo
