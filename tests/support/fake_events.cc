/*
 * Simulates events, timers and priority levels on one thread, with a clock that moves only when
 * told to. SetTimer notes a due time, Advance walks the clock from one due time to the next, and
 * FireWhatIsDue raises the events reached. Raise queues those with a notify function for signals
 * in `pending_`, and Dispatch runs whatever is above the current level. Notify functions therefore
 * run nested inside the service that led to Dispatch, and may call services themselves.
 */
#include "tests/support/fake_events.h"

#include <algorithm>

#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

constexpr uint64_t kMicrosecond = 10;
constexpr uint64_t kPollTime = 100 * kMicrosecond;
// Stands in for a timer's delay of 0, and is the longest step that WaitForEvent takes between two
// checks.
constexpr uint64_t kTick = Milliseconds(1);

}  // namespace

FakeEvents::FakeEvents() {
  EFI_BOOT_SERVICES& boot = Firmware().boot;
  boot.RaiseTPL = Serve<&FakeEvents::RaiseTPL>::Call;
  boot.RestoreTPL = Serve<&FakeEvents::RestoreTPL>::Call;
  boot.CreateEvent = Serve<&FakeEvents::CreateEvent, Service::kCreateEvent>::Call;
  boot.CreateEventEx = Serve<&FakeEvents::CreateEventEx, Service::kCreateEvent>::Call;
  boot.SetTimer = Serve<&FakeEvents::SetTimer, Service::kSetTimer>::Call;
  boot.WaitForEvent = Serve<&FakeEvents::WaitForEvent, Service::kWaitForEvent>::Call;
  boot.SignalEvent = Serve<&FakeEvents::SignalEvent>::Call;
  boot.CloseEvent = Serve<&FakeEvents::CloseEvent>::Call;
  boot.CheckEvent = Serve<&FakeEvents::CheckEvent>::Call;
  boot.Stall = Serve<&FakeEvents::Stall>::Call;
}

// Stops at each due time on the way: from 0, Advance(10) fires a timer with period 3 at 3, 6 and
// 9, and then sets the clock to 10.
void FakeEvents::Advance(uint64_t time) {
  const uint64_t end = now_ + time;
  if (end > time_limit) throw Halted("The code waits for something that does not come");
  // A notify function may let time pass too, and so carry the clock beyond the end.
  for (uint64_t due = NextDue(); due <= end; due = NextDue()) {
    // A nested Advance may have left this due time in the past, and the clock must not run
    // backwards.
    now_ = std::max(now_, due);
    FireWhatIsDue();
  }
  now_ = std::max(now_, end);
}

void FakeEvents::Idle() { Advance(kPollTime); }

void FakeEvents::After(uint64_t delay, std::function<void()> action) {
  actions_.emplace(now_ + delay, std::move(action));
}

EFI_EVENT FakeEvents::ProvideWaitEvent(std::function<bool()> ready) {
  return Add({.ready = std::move(ready)});
}

size_t FakeEvents::signals(const EFI_GUID& group) const {
  return std::count(signalled_groups_.begin(), signalled_groups_.end(), group);
}

size_t FakeEvents::live_events() const {
  return std::count_if(events_.begin(), events_.end(),
                       [](const auto& entry) { return !entry.second.ready; });
}

void FakeEvents::ReportLeaks() const {
  if (const size_t count = live_events()) {
    Firmware().Complain("Events were left open: " + std::to_string(count));
  }
  if (tpl_ != TPL_APPLICATION) Firmware().Complain("The priority level was left raised");
}

// Counts from 1, so no handle equals null. Records sit in a map, so a pointer to one outlasts the
// adding of others.
EFI_EVENT FakeEvents::Add(Record record) {
  const auto event = reinterpret_cast<EFI_EVENT>(++last_handle_);
  events_[event] = std::move(record);
  return event;
}

FakeEvents::Record* FakeEvents::Find(EFI_EVENT event) {
  const auto found = events_.find(event);
  if (found != events_.end()) return &found->second;
  if (event != nullptr) Firmware().Complain("An event was used after it was closed");
  return nullptr;
}

void FakeEvents::Raise(EFI_EVENT event) {
  Record& record = events_.at(event);
  // An event signalled again before its notify function has run is not queued twice.
  if (std::exchange(record.signalled, true)) return;
  if (record.type & EVT_NOTIFY_SIGNAL) pending_.push_back(event);
}

void FakeEvents::Dispatch() {
  const auto by_level = [this](EFI_EVENT a, EFI_EVENT b) {
    return events_.at(a).tpl < events_.at(b).tpl;
  };
  while (!pending_.empty()) {
    // Of equal levels max_element gives the first, so these run in the order they were signalled.
    // With 8 and 16 pending at level 8, 16 runs, and 8 waits for RestoreTPL.
    const auto next = std::max_element(pending_.begin(), pending_.end(), by_level);
    const EFI_EVENT event = *next;
    Record& record = events_.at(event);
    if (record.tpl <= tpl_) return;
    // Leaves the queue before the call, since the notify function may signal or close events and
    // so change the queue.
    pending_.erase(next);
    // Cleared before the call, so that a signal given from inside the notify function queues it
    // once more.
    if (record.type & EVT_NOTIFY_SIGNAL) record.signalled = false;
    const EFI_TPL interrupted = std::exchange(tpl_, record.tpl);
    try {
      // The record is not used after this, as the function may close its own event.
      record.notify(event, record.context);
    } catch (...) {
      tpl_ = interrupted;
      throw;
    }
    tpl_ = interrupted;
  }
}

EFI_STATUS FakeEvents::Check(EFI_EVENT event) {
  Record* record = Find(event);
  if (record == nullptr || (record->type & EVT_NOTIFY_SIGNAL)) return EFI_INVALID_PARAMETER;
  if (record->ready) return record->ready() ? EFI_SUCCESS : EFI_NOT_READY;
  if (!record->signalled && (record->type & EVT_NOTIFY_WAIT)) {
    // The notify function of such an event gets its chance to signal it. If the level holds it
    // back, later checks do not queue it again.
    if (std::count(pending_.begin(), pending_.end(), event) == 0) pending_.push_back(event);
    Dispatch();
    // Looked up anew, because the notify function may have closed the event.
    record = Find(event);
  }
  // Taking the signal clears it, so one signal satisfies one check.
  return record && std::exchange(record->signalled, false) ? EFI_SUCCESS : EFI_NOT_READY;
}

uint64_t FakeEvents::NextDue() const {
  uint64_t next = actions_.empty() ? UINT64_MAX : actions_.begin()->first;
  for (const auto& [event, record] : events_) next = std::min(next, record.due.value_or(next));
  return next;
}

void FakeEvents::FireWhatIsDue() {
  while (!actions_.empty() && actions_.begin()->first <= now_) {
    // Taken out before it runs, so an action that lets time pass is not run again from within.
    actions_.extract(actions_.begin()).mapped()();
  }
  for (auto& [event, record] : events_) {
    if (!record.due || *record.due > now_) continue;
    // Counted from now and not from the due time: a timer of period 3 due at 3 but reached at 10
    // fires once, and next at 13.
    record.due = record.period != 0 ? std::optional(now_ + record.period) : std::nullopt;
    Raise(event);
  }
  // Waits until the loop is over, as notify functions may close the events it walks through.
  Dispatch();
}

EFI_TPL FakeEvents::RaiseTPL(EFI_TPL tpl) {
  if (tpl < tpl_) Firmware().Complain("RaiseTPL was asked to lower the level");
  return std::exchange(tpl_, tpl);
}

void FakeEvents::RestoreTPL(EFI_TPL tpl) {
  if (tpl > tpl_) Firmware().Complain("RestoreTPL was asked to raise the level");
  tpl_ = tpl;
  Dispatch();
}

EFI_STATUS FakeEvents::CreateEvent(uint32_t type, EFI_TPL tpl, EFI_EVENT_NOTIFY notify,
                                   void* context, EFI_EVENT* event) {
  return CreateEventEx(type, tpl, notify, context, nullptr, event);
}

EFI_STATUS FakeEvents::CreateEventEx(uint32_t type, EFI_TPL tpl, EFI_EVENT_NOTIFY notify,
                                     void* context, const EFI_GUID* group, EFI_EVENT* event) {
  constexpr uint32_t kNotifyKinds = EVT_NOTIFY_SIGNAL | EVT_NOTIFY_WAIT;
  const uint32_t kind = type & kNotifyKinds;
  // Both bounds are excluded: level 8 will do, 4 and 31 will not. An event of neither notify kind
  // skips this test.
  const bool can_notify = notify != nullptr && tpl > TPL_APPLICATION && tpl < TPL_HIGH_LEVEL;
  if (event == nullptr || kind == kNotifyKinds || (kind != 0 && !can_notify)) {
    return EFI_INVALID_PARAMETER;
  }
  *event = Add({type, tpl, notify, context, group ? std::optional(*group) : std::nullopt});
  return EFI_SUCCESS;
}

EFI_STATUS FakeEvents::SetTimer(EFI_EVENT event, EFI_TIMER_DELAY type, uint64_t time) {
  Record* record = Find(event);
  if (record == nullptr || !(record->type & EVT_TIMER) || type > TimerRelative) {
    return EFI_INVALID_PARAMETER;
  }
  if (time == 0) time = kTick;
  record->due = type == TimerCancel ? std::nullopt : std::optional(now_ + time);
  record->period = type == TimerPeriodic ? time : 0;
  return EFI_SUCCESS;
}

EFI_STATUS FakeEvents::WaitForEvent(size_t count, const EFI_EVENT* events, size_t* index) {
  if (tpl_ != TPL_APPLICATION) return EFI_UNSUPPORTED;
  if (count == 0 || events == nullptr || index == nullptr) return EFI_INVALID_PARAMETER;
  for (;;) {
    for (size_t i = 0; i < count; ++i) {
      const EFI_STATUS status = Check(events[i]);
      if (status == EFI_NOT_READY) continue;
      *index = i;
      return status;
    }
    // Goes to the next due time, but at most one tick, so that `ready` functions are asked again.
    // Something overdue makes the step 0 and fires at once.
    Advance(std::min(kTick, std::max(NextDue(), now_) - now_));
  }
}

EFI_STATUS FakeEvents::SignalEvent(EFI_EVENT event) {
  const Record* record = Find(event);
  if (record == nullptr) return EFI_INVALID_PARAMETER;
  if (record->group) signalled_groups_.push_back(*record->group);
  for (const auto& [other, member] : events_) {
    if (other == event || (record->group && member.group == record->group)) Raise(other);
  }
  Dispatch();
  return EFI_SUCCESS;
}

EFI_STATUS FakeEvents::CloseEvent(EFI_EVENT event) {
  if (Find(event) == nullptr) return EFI_INVALID_PARAMETER;
  // Dispatch looks up each pending event with at(), which would throw for a closed one.
  std::erase(pending_, event);
  events_.erase(event);
  Firmware().protocols.ForgetWatcher(event);
  return EFI_SUCCESS;
}

EFI_STATUS FakeEvents::CheckEvent(EFI_EVENT event) {
  const EFI_STATUS status = Check(event);
  // The time passes after the check, so what it signals is seen by the next poll.
  if (status == EFI_NOT_READY) Idle();
  return status;
}

EFI_STATUS FakeEvents::Stall(size_t microseconds) {
  Advance(microseconds * kMicrosecond);
  return EFI_SUCCESS;
}

}  // namespace orvo::test
