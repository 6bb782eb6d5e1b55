#include "toolkit/widgets/date_editor.h"

#include "core/calendar.h"
#include "core/strings/format.h"

namespace orvo {
namespace {

constexpr int kFirstYear = 1990;
constexpr int kLastYear = 2100;

int LastDay(const EFI_TIME& date) { return DaysInMonth(date.Year, date.Month); }

void NextDay(EFI_TIME& date) { StepUp(date.Day, 1, LastDay(date)); }
void PreviousDay(EFI_TIME& date) { StepDown(date.Day, 1, LastDay(date)); }
void NextMonth(EFI_TIME& date) { StepUp(date.Month, 1, kMonthsInYear); }
void PreviousMonth(EFI_TIME& date) { StepDown(date.Month, 1, kMonthsInYear); }
void NextYear(EFI_TIME& date) { StepUp(date.Year, kFirstYear, kLastYear); }
void PreviousYear(EFI_TIME& date) { StepDown(date.Year, kFirstYear, kLastYear); }

std::u16string DayText(const EFI_TIME& date) { return FormatWideUnbounded(u" %02d ", date.Day); }
std::u16string MonthText(const EFI_TIME& date) {
  return FormatWideUnbounded(u" %02d ", date.Month);
}
std::u16string YearText(const EFI_TIME& date) { return FormatWideUnbounded(u"%04d", date.Year); }

constexpr TimeField kDateFields[] = {
    {NextDay, PreviousDay, DayText},
    {NextMonth, PreviousMonth, MonthText},
    {NextYear, PreviousYear, YearText},
};

}  // namespace

CDateEditor::CDateEditor(CViewNode& parent) : CDateTimeEditor(parent, kDateFields) {
  GetTextView().GetView().SetForegroundColor(theme::kText);
}

void CDateEditor::Correct(EFI_TIME& date) const {
  date.Month = std::clamp<uint8_t>(date.Month, 1, kMonthsInYear);
  date.Day = static_cast<uint8_t>(std::clamp<int>(date.Day, 1, LastDay(date)));
}

}  // namespace orvo
