/*
 * Checks weekday arithmetic, the date and time editors with their pop-ups, and the clock display.
 * An editor is opened with Enter, changed field by field and then either set, which commits one
 * value, or left, which keeps the old one; refreshes are held in between. Clock tests that depend
 * on the time set it on the fake machine, let it pass, and then compare texts, painting or string
 * reads.
 */
#include "core/calendar.h"
#include "core/strings/hii_strings.h"
#include "core/strings/languages.h"
#include "tests/host/toolkit/editors.h"
#include "toolkit/containers/page_container.h"
#include "toolkit/values/value_text.h"
#include "toolkit/widgets/clock_display.h"
#include "toolkit/widgets/date_editor.h"
#include "toolkit/widgets/time_editor.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using DateTimeEditorTest = EditorTest;
using ClockTest = GuiTest;

constexpr EFI_TIME kFifthOfApril{2024, 4, 5};

TEST(CalendarTest, WeekdaysFollowEachOtherThroughTheCenturies) {
  int expected = 1;  // 1 January 1900 was a Monday.
  for (EFI_TIME date{1900}; date.Year <= 2200; ++date.Year) {
    for (date.Month = 1; date.Month <= kMonthsInYear; ++date.Month) {
      for (date.Day = 1; date.Day <= DaysInMonth(date.Year, date.Month); ++date.Day) {
        // Days count from Sunday as 0, so Monday is 1. The span holds 2000, a leap year, and 1900,
        // 2100 and 2200, which are not, though 4 divides them.
        ASSERT_EQ(DayOfWeek(date), expected++ % 7) << date.Year;
      }
    }
  }
}

TEST_F(DateTimeEditorTest, FieldsWrapAndTheDayStaysInItsMonth) {
  struct Case {
    EFI_TIME before;
    std::vector<ScanCode> keys;
    std::u16string_view after;
  };
  // Editing starts on the day; Right goes to month, year and back to day, and Left goes straight
  // to the year. A field wraps within its range: 28 February goes up to 1 in 2100, which is no
  // leap year, and the year goes from 2100 to 1990. A new month or year cuts the day to fit, so 31
  // March becomes 30 April and 29 February 2024 becomes 28 February 2025. A time starts on the
  // hour.
  const Case cases[] = {
      {{2000, 2, 28}, {SCAN_UP}, u"02/29/2000"},
      {{2100, 2, 28}, {SCAN_UP}, u"02/01/2100"},
      {{2023, 2, 31}, {}, u"02/28/2023"},
      {{2001, 2, 1}, {SCAN_DOWN}, u"02/28/2001"},
      {{2024, 3, 31}, {SCAN_RIGHT, SCAN_UP}, u"04/30/2024"},
      {{2024, 2, 29}, {SCAN_LEFT, SCAN_UP}, u"02/28/2025"},
      {{2100, 12, 1},
       {SCAN_RIGHT, SCAN_UP, SCAN_RIGHT, SCAN_UP, SCAN_RIGHT, SCAN_UP},
       u"01/02/1990"},
      {{2024, 1, 1, 0, 59, 0},
       {SCAN_DOWN, SCAN_RIGHT, SCAN_UP, SCAN_RIGHT, SCAN_DOWN},
       u"23:00:59"},
  };
  for (const Case& c : cases) {
    const bool date = c.after.find(u'/') != std::u16string_view::npos;
    CDateTimeEditor* editor = nullptr;
    if (date) editor = &AddEditor<CDateEditor>(ValueKind::kDate, c.before);
    if (!date) editor = &AddEditor<CTimeEditor>(ValueKind::kTime, c.before);
    Press(u'\r');
    for (const ScanCode key : c.keys) Press(key);
    Press(u'\r');
    const std::vector<DisplayValue> commits = TakeCommits();
    ASSERT_EQ(commits.size(), 1U);
    EXPECT_EQ(ValueToText(commits[0], editor->GetValueKind()), c.after);
    EXPECT_EQ(editor->GetTextView().GetText(), c.after);
  }
}

TEST_F(DateTimeEditorTest, ThePointerWorksTheSteppersAndSet) {
  auto& editor = AddEditor<CDateEditor>(ValueKind::kDate, kFifthOfApril);
  Press(u'\r');
  Click(editor.GetUpStepper(0).GetView());
  Click(editor.GetDownStepper(1).GetView());
  Click(editor.GetField(2).GetView());
  // A click on the editor's own corner neither closes it nor leaves the year field, as the Up
  // after it still steps the year. From 5 April 2024 the steps give day 6, month 3 and year 2025.
  Click(editor.GetView().GetBounds().origin() + Point{1, 1});
  Press(SCAN_UP);
  Click(editor.GetSetButton().GetView());
  EXPECT_THAT(ReportedCodes(),
              ElementsAre(CallbackCode::kTimer, CallbackCode::kActivated, CallbackCode::kTimer));
  EXPECT_THAT(TakeCommits(), ElementsAre(EFI_TIME{2025, 3, 6}));
  EXPECT_EQ(focus(), &editor.GetView());
}

TEST_F(DateTimeEditorTest, EveryOtherWayOutChangesNothingAndSaysSoOnce) {
  auto& editor = AddEditor<CDateEditor>(ValueKind::kDate, kFifthOfApril);
  const Size closed = editor.GetView().GetSize();
  CViewNode& other = AddOther();
  const std::function<void()> ways[] = {
      [&] { Press(SCAN_ESC); },
      [&] { Click(editor.GetCancelButton().GetView()); },
      [&] { Click(other); },
      [&] { CGuiApplication::Instance().SetFocus(other); },
      [&] { editor.SetState(ControlState::kDisabled); },
  };
  for (const auto& leave : ways) {
    SCOPED_TRACE(&leave - ways);
    // Some ways out move the focus to the other view, so it is brought back first.
    CGuiApplication::Instance().SetFocus(editor.GetView());
    Press(u'\r');
    Press(SCAN_UP);
    leave();
    Turn();
    std::erase_if(reports, [](const ControlReport& report) { return !report.value; });
    ASSERT_EQ(reports.size(), 2U);
    EXPECT_EQ(reports[0].value, kPopupOpened);
    EXPECT_EQ(reports[1].value, kPopupClosed);
    EXPECT_EQ(editor.GetDisplayValue(), kFifthOfApril);
    EXPECT_EQ(editor.GetView().GetSize(), closed);
    reports.clear();
  }
  // Relies on the last way out having left the editor disabled, so that Enter opens nothing. A way
  // added after it would change this.
  Press(u'\r');
  EXPECT_FALSE(editor.IsPopupOpen());
  EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(DateTimeEditorTest, RefreshesPauseWhileThePopupIsOpenAndGoOnWhenItsEditorIsDestroyed) {
  auto& editor = AddEditor<CDateEditor>(ValueKind::kDate, kFifthOfApril);
  Press(u'\r');
  EXPECT_TRUE(IsRefreshHeld());
  Press(SCAN_ESC);
  EXPECT_FALSE(IsRefreshHeld());
  Press(u'\r');
  const WeakRef<CDateTimeEditor> gone(&editor);
  root().RemoveChild(editor.GetView());
  ASSERT_FALSE(gone);
  EXPECT_FALSE(IsRefreshHeld()) << "destroyed while open";

  // Each holds for itself: a slide that ends under the pop-up leaves it held.
  auto& page = Add<CPageContainer>(root(), {Box{0, 500, 300, 100}});
  AddEditor<CTimeEditor>(ValueKind::kTime, kFifthOfApril);
  Press(u'\r');
  page.StartMove();
  Settle();
  EXPECT_TRUE(IsRefreshHeld()) << "a slide ended";
  Press(SCAN_ESC);
  EXPECT_FALSE(IsRefreshHeld());
}

TEST_F(ClockTest, PassesMidnightOfALeapDayByItself) {
  firmware.machine.set_time({2024, 2, 29, 23, 59, 58});
  auto& clock = Add<CClockDisplay>(root());
  EXPECT_EQ(clock.GetDateText(), u"02/29/2024");
  EXPECT_EQ(clock.GetWeekdayText(), u"Thursday");
  Turn();
  // The first painting is cleared away, so that the failed reading of the time can be seen to
  // paint nothing.
  firmware.screen.ClearBlts();
  firmware.faults.FailNext(Service::kGetTime, EFI_DEVICE_ERROR);
  Wait(1000);
  EXPECT_THAT(firmware.screen.blts(), IsEmpty());

  // 2200 in all, past the 2 seconds that were left before midnight.
  Wait(1200);
  EXPECT_EQ(clock.GetDateText(), u"03/01/2024");
  EXPECT_EQ(clock.GetWeekdayText(), u"Friday");
  EXPECT_EQ(clock.GetTimeText(), u"00:00");
}

TEST_F(ClockTest, TheWeekdaysNameIsReadForANewDayOrLanguageOnly) {
  firmware.machine.set_time({2024, 2, 29, 23, 59, 50});
  auto& clock = Add<CClockDisplay>(root());
  const auto reads = [this](Text day) { return firmware.hii.reads(OwnPackage(), StringId(day)); };
  Wait(5000);
  EXPECT_EQ(reads(Text::kThursday), 1U);
  // The first wait ended at 23:59:55 with the name still read once. This one ends at 00:00:01, so
  // a new day's name is needed.
  Wait(6000);
  EXPECT_EQ(clock.GetWeekdayText(), u"Friday");
  EXPECT_EQ(reads(Text::kFriday), 1U);

  SetCurrentLanguage("de-DE");
  Wait(1000);
  EXPECT_EQ(clock.GetWeekdayText(), u"Freitag");
  EXPECT_EQ(reads(Text::kFriday), 2U);
  // Put back because the language is not part of the clock, and other tests here expect English
  // names.
  SetCurrentLanguage("en-US");
}

TEST_F(ClockTest, ItAndItsButtonActivateItUnlessItIsDisabled) {
  auto& clock = Add<CClockDisplay>(root());
  for (const ControlState state : {ControlState::kNormal, ControlState::kDisabled}) {
    clock.SetState(state);
    Click(clock.GetView());
    Click({168, 8});
    Press(u'\r');
    // ReportedCodes() does not clear the reports, so finding the same three after the disabled
    // round means that it added none. The normal round has to come first for this to hold.
    EXPECT_EQ(ReportedCodes(), std::vector(3, CallbackCode::kActivated));
  }
}

}  // namespace
}  // namespace orvo::test
