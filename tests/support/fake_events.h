// Events, task priority levels and a virtual clock, in the timers' units of 100 ns.
//
// Time passes only in Stall, in WaitForEvent, in a poll that finds nothing, and in Advance().
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>

#include "platform/uefi/event.h"
#include "tests/support/service.h"

namespace orvo::test {

class FakeEvents : public FakePart<FakeEvents> {
 public:
  FakeEvents();

  uint64_t now() const { return now_; }
  EFI_TPL tpl() const { return tpl_; }

  // Lets time pass; timers fire in their order.
  void Advance(uint64_t time);

  // What a poll that found nothing costs, so that a polling loop gets somewhere.
  void Idle();

  // Something that happens outside the machine, whatever the priority level is by then.
  void After(uint64_t delay, std::function<void()> action);

  // An event to wait for that belongs to the firmware, signalled whenever `ready` says so.
  EFI_EVENT ProvideWaitEvent(std::function<bool()> ready);

  // How often the group was signalled.
  size_t signals(const EFI_GUID& group) const;

  // Those that the code under test has made and not closed.
  size_t live_events() const;
  void ReportLeaks() const;

  // Code that is still running when the clock gets here is taken to hang: Halted is thrown.
  uint64_t time_limit = Seconds(600);

 private:
  friend class FakeProtocols;

  struct Record {
    uint32_t type = 0;
    EFI_TPL tpl = 0;
    EFI_EVENT_NOTIFY notify = nullptr;
    void* context = nullptr;
    std::optional<EFI_GUID> group;
    std::function<bool()> ready;
    bool signalled = false;
    std::optional<uint64_t> due;
    uint64_t period = 0;
  };

  EFI_EVENT Add(Record record);
  Record* Find(EFI_EVENT event);
  void Raise(EFI_EVENT event);
  void Dispatch();
  EFI_STATUS Check(EFI_EVENT event);
  uint64_t NextDue() const;
  void FireWhatIsDue();

  EFI_TPL RaiseTPL(EFI_TPL tpl);
  void RestoreTPL(EFI_TPL tpl);
  EFI_STATUS CreateEvent(uint32_t type, EFI_TPL tpl, EFI_EVENT_NOTIFY notify, void* context,
                         EFI_EVENT* event);
  EFI_STATUS CreateEventEx(uint32_t type, EFI_TPL tpl, EFI_EVENT_NOTIFY notify, void* context,
                           const EFI_GUID* group, EFI_EVENT* event);
  EFI_STATUS SetTimer(EFI_EVENT event, EFI_TIMER_DELAY type, uint64_t time);
  EFI_STATUS WaitForEvent(size_t count, const EFI_EVENT* events, size_t* index);
  EFI_STATUS SignalEvent(EFI_EVENT event);
  EFI_STATUS CloseEvent(EFI_EVENT event);
  EFI_STATUS CheckEvent(EFI_EVENT event);
  EFI_STATUS Stall(size_t microseconds);

  // Handles are serial numbers, so that a stale one never names a newer event.
  std::map<EFI_EVENT, Record> events_;
  uintptr_t last_handle_ = 0;
  std::deque<EFI_EVENT> pending_;
  std::multimap<uint64_t, std::function<void()>> actions_;
  std::vector<EFI_GUID> signalled_groups_;
  uint64_t now_ = 0;
  EFI_TPL tpl_ = TPL_APPLICATION;
};

}  // namespace orvo::test
