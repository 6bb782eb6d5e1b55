// The Gregorian calendar.
#pragma once

#include <cstdint>

#include "platform/uefi/types.h"

namespace orvo {

inline constexpr int kMonthsInYear = 12;

constexpr bool IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// January is 1. A month that does not exist has 31 days.
constexpr int DaysInMonth(int year, int month) {
  if (month == 2) return IsLeapYear(year) ? 29 : 28;
  return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

// From 0 for Sunday to 6 for Saturday, also for a clock that has lost its date.
constexpr int DayOfWeek(const EFI_TIME& date) {
  // A year that starts in March has its leap day last.
  const bool early = date.Month <= 2;
  const int month = date.Month - 2 + (early ? kMonthsInYear : 0);
  const int century = (date.Year - (early ? 1 : 0)) / 100;
  const int year = (date.Year - (early ? 1 : 0)) % 100;
  const int days = date.Day + (13 * month - 1) / 5 + year + year / 4 + century / 4 + 5 * century;
  return (days % 7 + 7) % 7;
}

}  // namespace orvo
