// The names of the days of the week, in the current language.
#pragma once

#include "core/calendar.h"
#include "core/strings/hii_strings.h"

namespace orvo {

inline std::u16string WeekdayName(const EFI_TIME& date) {
  return TextOf(OwnPackage(), StringId(Text::kSunday) + DayOfWeek(date));
}

}  // namespace orvo
