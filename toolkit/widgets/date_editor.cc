#include "toolkit/widgets/date_editor.h"

#include "core/calendar.h"
#include "core/strings/format.h"

namespace orvo {
namespace {

enum Field : size_t { kDay, kMonth, kYear };

constexpr int kFirstYear = 1990;
constexpr int kLastYear = 2100;

}  // namespace

CDateEditor::CDateEditor(CViewNode& parent) : CDateTimeEditor(parent) {
  GetTextView().GetView().SetForegroundColor(theme::kText);
}

void CDateEditor::Step(EFI_TIME& date, size_t field, Direction direction) const {
  int day = date.Day;
  if (field == kDay) {
    day = Wrapped(day, direction, 1, DaysInMonth(date.Year, date.Month));
  } else if (field == kMonth) {
    const int month = Wrapped(date.Month, direction, 1, kMonthsInYear);
    date.Month = static_cast<uint8_t>(std::clamp(month, 1, kMonthsInYear));
  } else {
    date.Year = static_cast<uint16_t>(Wrapped(date.Year, direction, kFirstYear, kLastYear));
  }
  date.Day = static_cast<uint8_t>(std::clamp(day, 1, DaysInMonth(date.Year, date.Month)));
}

std::u16string CDateEditor::FieldText(const EFI_TIME& date, size_t field) const {
  if (field == kYear) return FormatWideUnbounded(u"%04d", date.Year);
  return FormatWideUnbounded(u" %02d ", field == kDay ? date.Day : date.Month);
}

}  // namespace orvo
