#include "tests/support/fake_machine.h"

#include <chrono>

#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

namespace chrono = std::chrono;

struct ResetTaken {};

chrono::year_month_day DateOf(const EFI_TIME& time) {
  return {chrono::year(time.Year), chrono::month(time.Month), chrono::day(time.Day)};
}

bool IsValid(const EFI_TIME* time) {
  return time != nullptr && DateOf(*time).ok() && time->Year >= 1900 && time->Year <= 9999 &&
         time->Hour < 24 && time->Minute < 60 && time->Second < 60;
}

EFI_STATUS EFIAPI CalculateCrc32(const void* data, size_t size, uint32_t* crc) {
  if (data == nullptr || size == 0 || crc == nullptr) return EFI_INVALID_PARAMETER;
  *crc = Crc32(data, size);
  return EFI_SUCCESS;
}

}  // namespace

uint32_t Crc32(const void* data, size_t size) {
  constexpr uint32_t kPolynomial = 0xEDB88320;
  uint32_t crc = UINT32_MAX;
  for (const uint8_t byte : ByteView(static_cast<const uint8_t*>(data), size)) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? kPolynomial : 0);
  }
  return ~crc;
}

FakeMachine::FakeMachine() {
  EFI_RUNTIME_SERVICES& runtime = Firmware().runtime;
  runtime.GetTime = Serve<&FakeMachine::GetTime, Service::kGetTime>::Call;
  runtime.SetTime = Serve<&FakeMachine::SetTime, Service::kSetTime>::Call;
  runtime.GetWakeupTime = Serve<&FakeMachine::GetWakeupTime>::Call;
  runtime.SetWakeupTime = Serve<&FakeMachine::SetWakeupTime>::Call;
  runtime.ResetSystem = Serve<&FakeMachine::ResetSystem>::Call;
  EFI_BOOT_SERVICES& boot = Firmware().boot;
  boot.SetWatchdogTimer = Serve<&FakeMachine::SetWatchdogTimer>::Call;
  boot.GetNextMonotonicCount = Serve<&FakeMachine::GetNextMonotonicCount>::Call;
  boot.CalculateCrc32 = CalculateCrc32;
}

EFI_TIME FakeMachine::time() const {
  const chrono::seconds passed((Firmware().events.now() - time_set_at_) / Seconds(1));
  const auto moment = chrono::sys_days(DateOf(time_set_)) + chrono::hours(time_set_.Hour) +
                      chrono::minutes(time_set_.Minute) + chrono::seconds(time_set_.Second) +
                      passed;
  const auto day = chrono::floor<chrono::days>(moment);
  const chrono::year_month_day date(day);
  const chrono::hh_mm_ss clock(moment - day);
  EFI_TIME time = time_set_;
  time.Year = static_cast<int>(date.year());
  time.Month = static_cast<unsigned>(date.month());
  time.Day = static_cast<unsigned>(date.day());
  time.Hour = clock.hours().count();
  time.Minute = clock.minutes().count();
  time.Second = clock.seconds().count();
  return time;
}

void FakeMachine::set_time(const EFI_TIME& time) {
  time_set_ = time;
  time_set_at_ = Firmware().events.now();
}

std::optional<EFI_RESET_TYPE> FakeMachine::RunUntilReset(const std::function<void()>& code) {
  std::optional<EFI_RESET_TYPE> reset;
  reset_unwinds_ = true;
  try {
    code();
  } catch (const ResetTaken&) {
    reset = resets_.back();
  }
  reset_unwinds_ = false;
  return reset;
}

EFI_STATUS FakeMachine::GetTime(EFI_TIME* time, void*) {
  if (time == nullptr) return EFI_INVALID_PARAMETER;
  *time = this->time();
  return EFI_SUCCESS;
}

EFI_STATUS FakeMachine::SetTime(const EFI_TIME* time) {
  if (!IsValid(time)) return EFI_INVALID_PARAMETER;
  set_time(*time);
  return EFI_SUCCESS;
}

EFI_STATUS FakeMachine::GetWakeupTime(bool* enabled, bool* pending, EFI_TIME* time) {
  *enabled = wakeup_enabled_;
  *pending = false;
  *time = wakeup_time_;
  return EFI_SUCCESS;
}

EFI_STATUS FakeMachine::SetWakeupTime(bool enable, const EFI_TIME* time) {
  if (enable && !IsValid(time)) return EFI_INVALID_PARAMETER;
  if (enable) wakeup_time_ = *time;
  wakeup_enabled_ = enable;
  return EFI_SUCCESS;
}

void FakeMachine::ResetSystem(EFI_RESET_TYPE type, EFI_STATUS, size_t, const void*) {
  resets_.push_back(type);
  if (reset_unwinds_) throw ResetTaken();
}

EFI_STATUS FakeMachine::SetWatchdogTimer(size_t seconds, uint64_t, size_t, const char16_t*) {
  watchdog_settings_.push_back(seconds);
  return EFI_SUCCESS;
}

EFI_STATUS FakeMachine::GetNextMonotonicCount(uint64_t* count) {
  *count = ++monotonic_count_;
  return EFI_SUCCESS;
}

}  // namespace orvo::test
