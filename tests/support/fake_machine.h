// The services that stand for the machine itself: the calendar clock, reset, the watchdog.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/uefi/system_table.h"
#include "tests/support/service.h"

namespace orvo::test {

class FakeMachine : public FakePart<FakeMachine> {
 public:
  FakeMachine();

  // The calendar clock runs with the virtual clock. It starts on 15 March 2024 at 12:30:00.
  EFI_TIME time() const;
  void set_time(const EFI_TIME& time);

  // Every ResetSystem so far. The call returns, unless it comes within RunUntilReset().
  const std::vector<EFI_RESET_TYPE>& resets() const { return resets_; }

  // Leaves `code` at its first reset, as a machine does. Nothing when it ends without one.
  std::optional<EFI_RESET_TYPE> RunUntilReset(const std::function<void()>& code);

  // The seconds of every SetWatchdogTimer so far.
  const std::vector<size_t>& watchdog_settings() const { return watchdog_settings_; }

 private:
  EFI_STATUS GetTime(EFI_TIME* time, void* capabilities);
  EFI_STATUS SetTime(const EFI_TIME* time);
  EFI_STATUS GetWakeupTime(bool* enabled, bool* pending, EFI_TIME* time);
  EFI_STATUS SetWakeupTime(bool enable, const EFI_TIME* time);
  void ResetSystem(EFI_RESET_TYPE type, EFI_STATUS, size_t, const void*);
  EFI_STATUS SetWatchdogTimer(size_t seconds, uint64_t, size_t, const char16_t*);
  EFI_STATUS GetNextMonotonicCount(uint64_t* count);

  EFI_TIME time_set_ = {.Year = 2024, .Month = 3, .Day = 15, .Hour = 12, .Minute = 30};
  uint64_t time_set_at_ = 0;
  EFI_TIME wakeup_time_ = time_set_;
  bool wakeup_enabled_ = false;
  std::vector<EFI_RESET_TYPE> resets_;
  bool reset_unwinds_ = false;
  std::vector<size_t> watchdog_settings_;
  uint64_t monotonic_count_ = 0;
};

uint32_t Crc32(const void* data, size_t size);

}  // namespace orvo::test
