#include "forms/text_setup/controls/clock_controls.h"

#include "core/calendar.h"
#include "core/input/key_reader.h"
#include "core/strings/glyphs.h"
#include "core/strings/hii_strings.h"
#include "core/strings/text_tools.h"
#include "core/strings/weekdays.h"
#include "forms/callbacks/control_callbacks.h"
#include "forms/questions/values.h"
#include "forms/text_setup/controls/graphical_variants.h"

namespace orvo {
namespace {

enum DateField { kMonth, kDay, kYear };
enum TimeField { kHour, kMinute, kSecond };

constexpr uint16_t kLongestMonth = 31;

bool IsKeptInVariable(const ControlRecord& record) {
  return (record.question.As<EFI_IFR_DATE>().Flags & EFI_QF_DATE_STORAGE) == QF_DATE_STORAGE_NORMAL;
}

}  // namespace

EFI_STATUS ClockControl::SetFocus(bool focus) {
  if (focus != focused_) selected_ = 0;
  return SetFocusIfEnabled(focus);
}

EFI_TIME ClockControl::ReadTime() const {
  EFI_TIME time = {};
  ReadDateTimeValue(record_, time);
  return time;
}

// Drawing

std::u16string ClockControl::FieldText(const EFI_TIME& time, size_t field) const {
  const std::u16string digits =
      editing_ && field == selected_ ? typed_ : FormatTwoDigits(NumbersOf(time)[field]);
  const size_t width = std::max(fields_[field].digits, digits.size());
  return std::u16string(width - digits.size(), u'0') + digits;
}

std::u16string ClockControl::TextBefore(const EFI_TIME& time, size_t field) const {
  std::u16string text = Lead(time);
  for (size_t i = 0; i < field; ++i) {
    text += FieldText(time, i) + (i + 1 < fields_.size() ? separator_ : u']');
  }
  return text;
}

std::u16string ClockControl::ValueText() const { return TextBefore(ReadTime(), fields_.size()); }

void ClockControl::DrawRow() {
  const EFI_TIME time = ReadTime();
  const TextArea value = ValueArea();
  DrawText(PromptArea(), Prompt(), PromptAttribute(focused_));
  DrawText(value, TextBefore(time, fields_.size()), ValueAttribute(false));
  if (!focused_) return;
  WriteTextAt(value.column + TextCells(TextBefore(time, selected_)), value.row,
              FieldText(time, selected_), ValueAttribute(true));
}

// Input

bool ClockControl::IsHitBy(const PointerRecord& click) const {
  return UsesGraphicalVariants() ? click.row == area_.row : ValueControl::IsHitBy(click);
}

EFI_STATUS ClockControl::HandleInput(const ActionData& action) {
  KeyAction meaning = action.Meaning();
  if (action.click() != nullptr) {
    if (meaning != KeyAction::kEnter && !UsesGraphicalVariants()) return EFI_UNSUPPORTED;
    meaning = KeyAction::kEnter;
  } else if (IsSilentKey(*action.key())) {
    return EFI_UNSUPPORTED;
  } else if (meaning == KeyAction::kDigit) {
    TypeDigit(action.key()->character);
    return EFI_SUCCESS;
  }
  if (editing_ && meaning == KeyAction::kEscape) {
    CancelEdit();
    return EFI_SUCCESS;
  }
  if (editing_ && Failed(CommitTyped())) return EFI_ABORTED;

  switch (meaning) {
    case KeyAction::kEnter:
    case KeyAction::kTab:
      selected_ = (selected_ + 1) % fields_.size();
      return EFI_SUCCESS;
    case KeyAction::kShiftTab:
      selected_ = (selected_ + fields_.size() - 1) % fields_.size();
      return EFI_SUCCESS;
    case KeyAction::kPlus:
    case KeyAction::kMinus:
      ChangeField(meaning == KeyAction::kPlus ? Change::kIncrease : Change::kDecrease);
      return EFI_SUCCESS;
    default:
      return EFI_UNSUPPORTED;
  }
}

void ClockControl::TypeDigit(char16_t digit) {
  if (!std::exchange(editing_, true)) typed_.clear();
  typed_.push_back(digit);
  if (typed_.size() > fields_[selected_].digits) typed_.erase(0, 1);
}

EFI_STATUS ClockControl::CommitTyped() {
  CancelEdit();
  const auto number = static_cast<uint16_t>(StringToNumber(typed_, NumberSyntax::kDecimal));
  const EFI_STATUS status = ChangeField(Change::kTyped, number);
  if (status == EFI_INVALID_PARAMETER) ShowInvalidInputRange();
  return status;
}

EFI_STATUS ClockControl::ChangeField(Change change, uint16_t typed) {
  EFI_TIME time = ReadTime();
  Numbers numbers = NumbersOf(time);
  uint16_t& number = numbers[selected_];
  const Field& field = fields_[selected_];
  if (change == Change::kIncrease) {
    number = number >= field.highest ? field.lowest : number + 1;
  } else if (change == Change::kDecrease) {
    number = number <= field.lowest || number > field.highest ? field.highest : number - 1;
  } else {
    number = typed;
  }
  if (number < field.lowest || number > field.highest || !Compose(numbers, change, time)) {
    return EFI_INVALID_PARAMETER;
  }

  if (!IsKeptInVariable(record_)) return WriteDateTimeValue(record_, time);
  SaveValueBeforeCallback(&record_);
  if (const EFI_STATUS status = WriteDateTimeValue(record_, time); Failed(status)) return status;
  return DriverAccepts() ? EFI_SUCCESS : EFI_ABORTED;
}

// Dates

DateControl::DateControl()
    : ClockControl({{{1, kMonthsInYear, 2}, {1, kLongestMonth, 2}, {0, 9999, 4}}}, u'/') {}

EFI_STATUS DateControl::Draw() {
  return UsesGraphicalVariants() ? EFI_UNSUPPORTED : ClockControl::Draw();
}

ClockControl::Numbers DateControl::NumbersOf(const EFI_TIME& time) const {
  return {time.Month, time.Day, time.Year};
}

// A day that the month lacks becomes its first after an increase, and otherwise its last.
bool DateControl::Compose(Numbers numbers, Change change, EFI_TIME& time) const {
  time.Year = numbers[kYear];
  time.Month = std::clamp<int>(numbers[kMonth], 1, kMonthsInYear);
  time.Day = std::max<int>(numbers[kDay], 1);
  const int days = DaysInMonth(time.Year, time.Month);
  if (time.Day <= days) return true;
  time.Day = change == Change::kIncrease ? 1 : days;
  return change != Change::kTyped || selected_ != kDay;
}

std::u16string DateControl::Lead(const EFI_TIME& time) const {
  return u'[' + WeekdayName(time) + u' ';
}

// Times

TimeControl::TimeControl() : ClockControl({{{0, 23, 2}, {0, 59, 2}, {0, 59, 2}}}, u':') {}

ClockControl::Numbers TimeControl::NumbersOf(const EFI_TIME& time) const {
  return {time.Hour, time.Minute, time.Second};
}

bool TimeControl::Compose(Numbers numbers, Change, EFI_TIME& time) const {
  time.Hour = numbers[kHour];
  time.Minute = numbers[kMinute];
  time.Second = numbers[kSecond];
  return true;
}

}  // namespace orvo
