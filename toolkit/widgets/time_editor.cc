/*
 * Gives the shared date and time editor its three fields, each with a step up, a step down and a
 * text, and the limits to which a time is corrected.
 */
#include "toolkit/widgets/time_editor.h"

#include "core/strings/format.h"

namespace orvo {
namespace {

constexpr uint8_t kLastHour = 23;
constexpr uint8_t kLastMinute = 59;
constexpr uint8_t kLastSecond = 59;

void NextHour(EFI_TIME& time) { StepUp(time.Hour, 0, kLastHour); }
void PreviousHour(EFI_TIME& time) { StepDown(time.Hour, 0, kLastHour); }
void NextMinute(EFI_TIME& time) { StepUp(time.Minute, 0, kLastMinute); }
void PreviousMinute(EFI_TIME& time) { StepDown(time.Minute, 0, kLastMinute); }
void NextSecond(EFI_TIME& time) { StepUp(time.Second, 0, kLastSecond); }
void PreviousSecond(EFI_TIME& time) { StepDown(time.Second, 0, kLastSecond); }

// Hour 7 becomes " 07 ", two digits with a space on each side; the second goes without the spaces.
std::u16string HourText(const EFI_TIME& time) { return FormatWideUnbounded(u" %02d ", time.Hour); }
std::u16string MinuteText(const EFI_TIME& time) {
  return FormatWideUnbounded(u" %02d ", time.Minute);
}
std::u16string SecondText(const EFI_TIME& time) {
  return FormatWideUnbounded(u"%02d", time.Second);
}

constexpr TimeField kTimeFields[] = {
    {NextHour, PreviousHour, HourText},
    {NextMinute, PreviousMinute, MinuteText},
    {NextSecond, PreviousSecond, SecondText},
};

}  // namespace

CTimeEditor::CTimeEditor(CViewNode& parent) : CDateTimeEditor(parent, kTimeFields) {}

void CTimeEditor::Correct(EFI_TIME& time) const {
  // Clamps and does not wrap: hour 24 becomes 23 and minute 75 becomes 59. The fields are
  // unsigned, so only the upper end needs a check. The date is left alone.
  time.Hour = std::min(time.Hour, kLastHour);
  time.Minute = std::min(time.Minute, kLastMinute);
  time.Second = std::min(time.Second, kLastSecond);
}

}  // namespace orvo
