/*
 * Shows six fields for date and time and sets the clock from them. While g_popup follows the
 * clock, ticks reread it and refresh the fields; the start of an edit ends that. An edit is
 * brought into range, stored in g_popup and shown again, and the save button hands the whole time
 * to the firmware.
 */
#include "setup_app/dialogs/date_time_popup.h"

#include "core/calendar.h"
#include "core/strings/hii_strings.h"
#include "platform/uefi/system_table.h"
#include "setup_app/dialogs/dialog_frame.h"
#include "setup_app/dialogs/message_box.h"
#include "setup_app/tree/binding.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/show_page.h"

namespace orvo {
namespace {

// The field takes more years than a clock is sure to hold.
constexpr NumberRange kTypedYears{1970, 2999, 1};
// An hour, a minute or a second takes any two digits; past its last it starts again at 0.
constexpr NumberRange kTypedClockField{0, 99, 1};
constexpr uint64_t kFirstYear = 1998;
constexpr uint64_t kLastYear = 2097;

constexpr Size kFieldSize{70, 46};
constexpr int kMarkWidth = 22;
constexpr int kLabelHeight = 5 * theme::kGrid;
// Three fields of 70 and two marks of 22 make 254.
constexpr int kGroupWidth = 3 * kFieldSize.width + 2 * kMarkWidth;

enum class Node { kFields };
// The order is relied on: the values index the arrays in FieldValue, RangeOf and OnDateTimeEdit,
// and kHour splits the date from the time in comparisons and in LeftOf.
enum Field : size_t { kMonth, kDay, kYear, kHour, kMinute, kSecond };

struct DateTimePopup {
  EFI_TIME time = {};
  bool follows_clock = true;
};

SessionState<DateTimePopup> g_popup;

void FollowClock() {
  EFI_TIME now;
  // After a failed read the earlier time stays as it is.
  if (g_popup->follows_clock && !Failed(Runtime().GetTime(&now, nullptr))) g_popup->time = now;
}

void RefreshDateTimePopup(PageNode& page) {
  // Without this return a tick would refresh the fields under the user's typing.
  if (!g_popup->follows_clock) return;
  FollowClock();
  RefreshNodes(page);
}

DisplayValue FieldValue(PageNode& node) {
  const EFI_TIME& time = g_popup->time;
  const uint16_t values[] = {time.Month, time.Day, time.Year, time.Hour, time.Minute, time.Second};
  return values[node.item.argument];
}

// What the clock can hold.
NumberRange RangeOf(Field field) {
  // The last day depends on the year and month now in the pop-up: 29 for February 2024, 28 for
  // February 2023.
  const uint64_t days = DaysInMonth(g_popup->time.Year, g_popup->time.Month);
  const NumberRange ranges[] = {{1, 12, 1}, {1, days, 1}, {kFirstYear, kLastYear, 1},
                                {0, 23, 1}, {0, 59, 1},   {0, 59, 1}};
  return ranges[field];
}

ValueDescription DescribeField(PageNode& node) {
  const auto field = Field(node.item.argument);
  // The year and the clock fields accept more than RangeOf allows, and Admitted corrects the
  // number afterwards. Month and day are held to their real range from the start.
  if (field == kYear) return kTypedYears;
  return field >= kHour ? kTypedClockField : RangeOf(field);
}

uint64_t Admitted(Field field, uint64_t number) {
  const NumberRange range = RangeOf(field);
  // Too high a clock value starts again, while a date value stops at the nearest end: minute 75
  // becomes 0, day 31 in April becomes 30, and year 1970 becomes 1998.
  if (field >= kHour) return number > range.maximum ? range.minimum : number;
  return std::clamp(number, range.minimum, range.maximum);
}

void OnDateTimeEdit(PageNode& node, const DisplayValue& value) {
  const auto field = Field(node.item.argument);
  // A value that is no number counts as 0, which becomes 1 for a month or day, 0 for a clock field
  // and 1998 for the year.
  const uint64_t number = Admitted(field, value.number().value_or(0));

  EFI_TIME& time = g_popup->time;
  // The year has no entry because it takes 16 bits and is written on its own below.
  uint8_t* const bytes[] = {&time.Month, &time.Day,    nullptr,
                            &time.Hour,  &time.Minute, &time.Second};
  if (field == kYear) {
    time.Year = static_cast<uint16_t>(number);
  } else {
    *bytes[field] = static_cast<uint8_t>(number);
  }
  // A new month or year can make the day too high: 31 January turned to February 2023 becomes the
  // 28th. All fields are refreshed after this, as the day may have changed along with the edited
  // one.
  time.Day = static_cast<uint8_t>(std::min<uint64_t>(time.Day, RangeOf(kDay).maximum));
  RefreshNodes(RootOf(node));
}

void ApplyDateTime(PageNode& button) {
  // The reference keeps the dialog alive while the message box is shown, so that it can come back
  // with the user's values after a failure.
  const Ref<PageNode> page = &RootOf(button);
  // Without an edit this takes the time of now, so saving does not set the clock back to the last
  // tick.
  FollowClock();
  if (!Failed(Runtime().SetTime(&g_popup->time))) return ShowCurrentPage();
  ShowMessageBoxIds(Text::kError, Text::kClockNotSet, BoxType::kOk);
  ShowPageNode(*page);
}

// The date stands on the left and the time on the right.
constexpr int LeftOf(Field field) {
  const int group = field < kHour ? 0 : kDialogWidth - kGroupWidth;
  // A step is 70 + 22 = 92: the day stands at 92 and the year at 184. The remainder by kHour,
  // which is 3, starts the time group again at 0, so the minute is 92 right of the hour.
  return group + static_cast<int>(field % kHour) * (kFieldSize.width + kMarkWidth);
}

constexpr PageDescriptor Label(Field field, Text text) {
  return {{},
          Node::kFields,
          LayoutType::kStaticText,
          {look::kCaption, Box{LeftOf(field), 0, kFieldSize.width + theme::kPadding, kLabelHeight}},
          {.text = text}};
}

constexpr PageDescriptor Input(Field field) {
  return {
      {},
      Node::kFields,
      LayoutType::kEditField,
      {look::kDialogField, Box{LeftOf(field), kLabelHeight, kFieldSize.width, kFieldSize.height},
       property::kTextSize(theme::kDialogTitleSize), property::kTextX(3 * theme::kGrid),
       property::kCommitOnChange(true)},
      {.value_kind = ValueKind::kInt16,
       .get_value = FieldValue,
       .describe = DescribeField,
       .argument = field,
       .on_activate = OnDateTimeEdit,
       .on_editing = [] { g_popup->follows_clock = false; }}};
}

// The mark fills the gap to the left of its field, so the month and the hour, which start their
// groups, have none.
constexpr PageDescriptor MarkBefore(Field field, Text text) {
  return {{},
          Node::kFields,
          LayoutType::kStaticText,
          {look::kLabel, look::kCentered, property::kTextSize(theme::kTitleSize),
           Box{LeftOf(field) - kMarkWidth, kLabelHeight, kMarkWidth, kFieldSize.height}},
          {.text = text}};
}

constexpr PageDescriptor kDateTimePopup[] = {
    {Node::kFields,
     {},
     LayoutType::kPage,
     {look::kDialogRow, property::kHeight(kLabelHeight + kFieldSize.height),
      property::kNavigationMode(NavigationMode::kPassUpAndDown)}},
    Label(kMonth, Text::kMonth),
    Input(kMonth),
    MarkBefore(kDay, Text::kDateSeparator),
    Label(kDay, Text::kDay),
    Input(kDay),
    MarkBefore(kYear, Text::kDateSeparator),
    Label(kYear, Text::kYear),
    Input(kYear),
    Label(kHour, Text::kHour),
    Input(kHour),
    MarkBefore(kMinute, Text::kTimeSeparator),
    Label(kMinute, Text::kMinute),
    Input(kMinute),
    MarkBefore(kSecond, Text::kTimeSeparator),
    Label(kSecond, Text::kSecond),
    Input(kSecond),
    DialogButton(Text::kDateTimeSave, ApplyDateTime),
    DialogButton(Text::kDateTimeCancel, ShowCurrentPage),
};

Ref<PageNode> BuildDateTimePopup() {
  Ref<PageNode> page =
      BuildDialog(kDateTimePopup, TextOf(Text::kDateTimeTitle), TextOf(Text::kDateTimeText));
  // The tick handler sits on the root, since it refreshes the whole page.
  page->item.on_tick = RefreshDateTimePopup;
  return page;
}

}  // namespace

void OpenDateTimePopup() {
  *g_popup = {.time = {.Year = kFirstYear, .Month = 1, .Day = 1}};
  // If the clock cannot be read, the fields show 1 January 1998 at midnight, which lies within the
  // ranges.
  FollowClock();
  ShowDialog(BuildDateTimePopup());
}

}  // namespace orvo
