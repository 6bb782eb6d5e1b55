// The password dialog, the date pop-up, and what the bars of the window open.

#include "core/passwords/password_encoding.h"
#include "core/strings/languages.h"
#include "core/variables/variable_cache.h"
#include "platform/uefi/global_variables.h"
#include "setup_app/bars/tooltips.h"
#include "setup_app/dialogs/action_table.h"
#include "tests/support/boot_devices.h"
#include "tests/support/forms/forms_user.h"
#include "tests/support/setup_test.h"
#include "toolkit/render/redraw_manager.h"

namespace orvo::test {
namespace {

class PopupsTest : public SetupTest {
 protected:
  // Fills the fields that the dialog shows, and presses its button.
  void Submit(std::initializer_list<std::u16string_view> fields) {
    // Enter after a text leaves its field, and the last Enter falls on the button. The dialog must
    // be open already, with as many fields as there are texts: two while no password is set, three
    // once there is one.
    for (const std::u16string_view text : fields) {
      Type(text);
      Press(u'\r');
    }
    Press(u'\r');
  }

  static bool PasswordIs(std::u16string_view text) {
    const ControlRecord& question = *FindControl(u"User Password");
    // The comparison is between encoded forms, the text being encoded to the full width of the
    // question. It reads the cached variable, so a password counts as set here without the
    // settings being saved.
    return SameBytes(
        Clip(CachedBytes(question.variable), question.value_offset, question.value_width),
        DuplicateEncodedPassword(text, question.value_width).view());
  }

  void OpenClock() {
    Click({80, 60});
    Settle();
  }

  std::string StoredLanguage() {
    return TextInField<char>(firmware.variables.Value(kPlatformLang));
  }
};

TEST_F(PopupsTest, APasswordIsSetChangedAndCleared) {
  EnterSetup();
  OpenForm(u"Main", {u"Security"});
  ClickText(u"User Password");
  EXPECT_FALSE(Shows(u"Enter Current Password"));
  // Two characters are too few, the second pair differs in its last letter, and the third is empty
  // while there is no password to clear. All three get the same box, and the dialog stays open
  // behind it, so the next Submit needs no new click.
  for (const auto& [wanted, confirmation] :
       {std::pair{u"ab", u"ab"}, {u"abc", u"abd"}, {u"", u""}}) {
    Submit({wanted, confirmation});
    EXPECT_TRUE(Shows(u"Invalid Password"));
    Press(u'\r');
  }
  // The first backspace finds an empty field and does nothing, the second removes the x, which
  // leaves "a+c". The confirmation "A+C" agrees with it because case does not count.
  Submit({u"\ba+x\bc", u"A+C"});
  EXPECT_TRUE(PasswordIs(u"a+c"));
  EXPECT_EQ(RowText(u"User Password Status"), u"User Password Status | Installed");

  Press(u'\r');
  // Now the current password is asked for first. Left empty it gives the general message, while a
  // wrong one, "a+d", gives a message of its own.
  Submit({u"", u"new", u"new"});
  EXPECT_TRUE(Shows(u"Invalid Password"));
  Press(u'\r');
  Submit({u"a+d", u"new", u"new"});
  EXPECT_TRUE(Shows(u"Invalid Current Password"));
  Press(u'\r');
  Type(u"left over");
  // Escape drops what was typed, and the old password stays.
  Press(SCAN_ESC);
  EXPECT_TRUE(PasswordIs(u"a+c"));

  // The longest that fits, of more that were typed.
  Press(u'\r');
  // The field takes 20 characters, so the two x are lost and the new password equals its
  // confirmation. "A+c" also passes as the current password.
  Submit({u"A+c", u"12345678901234567890xx", u"12345678901234567890"});
  EXPECT_TRUE(PasswordIs(u"12345678901234567890"));

  Press(u'\r');
  // An empty new password clears the old one, but only after a question. Cancel returns to the
  // open dialog, which is why the second Submit follows without an Enter to open it.
  Submit({u"12345678901234567890", u"", u""});
  ClickText(u"Cancel");
  EXPECT_FALSE(PasswordIs(u""));
  Submit({u"12345678901234567890", u"", u""});
  ClickText(u"Ok");
  EXPECT_TRUE(PasswordIs(u""));
}

TEST_F(PopupsTest, TheDateFollowsTheClockUntilItIsEditedAndStaysInTheCalendar) {
  firmware.machine.set_time({.Year = 2024, .Month = 1, .Day = 31, .Hour = 8, .Second = 40});
  EnterSetup();
  OpenClock();
  Wait(5000);
  // Five seconds after 40 should read 45; one second either way is allowed for the time that the
  // steps themselves take.
  EXPECT_THAT(Texts(), testing::Contains(testing::AnyOf(u"44", u"45", u"46")));

  // The focus starts on the month. 13 is refused with a box, and the month has its 1 back
  // afterwards.
  Type(u"13");
  Press(SCAN_RIGHT);
  EXPECT_TRUE(Shows(u"Invalid Input Range"));
  Press(u'\r');
  Press(SCAN_LEFT);
  EXPECT_EQ(FocusedText(), u"1");
  Type(u"2");
  Press(SCAN_RIGHT);
  Wait(3000);
  // January 31 became February 29 when the month changed, as 2024 is a leap year. The wait shows
  // that the running clock no longer overwrites an edited date.
  EXPECT_EQ(FocusedText(), u"29");
  Press(SCAN_RIGHT);
  Type(u"2100");
  // Only the next attempt to set the clock fails. The pop-up must keep the edited date after the
  // box, since the second Save sends it without more typing.
  firmware.faults.FailNext(Service::kSetTime, EFI_DEVICE_ERROR);
  ClickText(u"Save");
  EXPECT_TRUE(Shows(u"The clock did not accept"));
  Press(u'\r');
  ClickText(u"Save");
  const EFI_TIME now = firmware.machine.time();
  // The year 2100 is brought down to 2097, which is no leap year, so the day falls again, from 29
  // to 28.
  EXPECT_EQ(std::tuple(now.Year, now.Month, now.Day, now.Hour), std::tuple(2097, 2, 28, 8));

  Press(u'\t');
  // The area checked surrounds the point that OpenClock clicked, so a highlight left on the clock
  // would be counted.
  EXPECT_EQ(CountPixels(Rect::Of({18, 43}, {150, 36}), theme::kAccent), 0) << "still pointed at";
}

TEST_F(PopupsTest, AnHourMinuteOrSecondPastItsLastStartsAgainAtZero) {
  firmware.machine.set_time({.Year = 2024, .Month = 5, .Day = 6, .Hour = 8, .Minute = 30});
  EnterSetup();
  OpenClock();
  // Three steps lead from the month past day and year to the hour. There 24 turns into 0 without
  // the box that a month of 13 brings.
  for (int field = 0; field < 3; ++field) Press(SCAN_RIGHT);
  Type(u"24");
  Press(SCAN_RIGHT);
  EXPECT_FALSE(Shows(u"Invalid Input Range"));
  Type(u"59");
  Press(SCAN_RIGHT);
  Press(SCAN_LEFT);
  // Plus on 59 minutes gives 0 and carries nothing: the hour is still 0 in the time read at the
  // end.
  Press(u'+');
  EXPECT_EQ(FocusedText(), u"0");
  Press(SCAN_RIGHT);
  Type(u"75");
  ClickText(u"Save");
  const EFI_TIME now = firmware.machine.time();
  EXPECT_EQ(std::tuple(now.Hour, now.Minute, now.Second), std::tuple(0, 0, 0));
}

TEST_F(PopupsTest, PlusAndMinusStepTheNumberJustTyped) {
  firmware.machine.set_time({.Year = 2024, .Month = 5, .Day = 6, .Hour = 8, .Second = 10});
  EnterSetup();
  OpenClock();
  for (int field = 0; field < 5; ++field) Press(SCAN_RIGHT);
  // The step starts from the 59 in the field, not from the 10 seconds the clock had; that would
  // give 11.
  Type(u"59+");
  EXPECT_EQ(FocusedText(), u"0");
  Type(u"20-");
  EXPECT_EQ(FocusedText(), u"19");
  ClickText(u"Save");
  EXPECT_EQ(firmware.machine.time().Second, 19);
}

TEST_F(PopupsTest, ALanguageStaysOnlyWhenItWasSaved) {
  // Both variables are set before setup is entered. The spans are made from literals, so their
  // closing zero is stored as well.
  firmware.variables.Set(kPlatformLangCodes, kVolatileRuntime,
                         ElementBytes(std::span("en-US;fr-FR")));
  firmware.variables.Set(kPlatformLang, kStoredRuntime, ElementBytes(std::span("en-US")));
  const auto choose = [this](ScanCode row) {
    Click({250, 60});
    Press(row);
    Press(u'\r');
  };
  EnterSetup();
  choose(SCAN_END);
  EXPECT_EQ(CurrentLanguage(), "fr-FR");
  // F2 and its confirmation bring back the earlier language, because the choice was never saved.
  Press(SCAN_F2);
  Press(u'\r');
  EXPECT_EQ(CurrentLanguage(), "en-US");

  choose(SCAN_END);
  RunSetupAction(SetupAction::kSaveValues);
  Press(u'\r');
  choose(SCAN_HOME);
  // A choice reaches the firmware's variable at once, before any save. Leaving without saving must
  // therefore write the last saved language back, which is the fr-FR expected below.
  EXPECT_EQ(StoredLanguage(), "en-US");
  RunSetupAction(SetupAction::kResetWithoutSaving);
  Press(u'\r');
  EXPECT_TRUE(WasReset());
  EXPECT_EQ(StoredLanguage(), "fr-FR");
}

TEST_F(PopupsTest, F8InVyModeListsTheEnabledDevicesAndBootsTheChosenOne) {
  for (const uint16_t number : {1, 2, 3, 4}) {
    // Even numbers are active, so the list holds Boot0002 and Boot0004, and one step down reaches
    // the second.
    SetBootOption(number, number % 2 == 0 ? kActive : kInactive);
  }
  EnterSetup();
  // Before F7 has switched the mode, F8 opens no list, which the missing Cancel shows.
  Press(SCAN_F8);
  EXPECT_FALSE(Shows(u"Cancel"));
  Press(SCAN_F7);
  Press(SCAN_F8);
  SaveScreen("boot_device_popup");
  EXPECT_FALSE(Shows(u"Boot0001") || Shows(u"Boot0003"));
  Press(SCAN_DOWN);
  Press(u'\r');
  EXPECT_THAT(firmware.log.text(), testing::HasSubstr("Booting Boot0004"));
  // Here nothing can start, and a box says so until a key is pressed.
  EXPECT_TRUE(firmware.console.Shows("Boot0004 cannot start: not found."));
  Press(u' ');
  EXPECT_FALSE(Shows(u"Cancel"));
  EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(PopupsTest, AClickBesideAListOnlyClosesItAndTooltipsStayOnTheScreen) {
  EnterSetup();
  Press(SCAN_F4);
  ClickText(u"Exit");
  // The click on Exit closed the open list but did not go through to the tab: the first page is
  // still there.
  EXPECT_TRUE(Shows(u"BIOS Information"));
  EXPECT_THAT(Texts(), testing::Not(testing::Contains(u"OFF")));

  const std::pair<const char16_t*, const char16_t*> notes[] = {
      {u"Hot Keys", u"Display the hot keys list."},
      {u"NIXA ON/OFF(F4)", u"OFF: All NIXA effects"},
      {u"Search on FAQ", u"Search for more answers"}};
  for (const auto& [button, note] : notes) {
    MoveTo(CenterOf(*FindText(button)));
    ASSERT_TRUE(Shows(note));
    SaveScreen(std::string("note_") + static_cast<char>(button[0]));
    EXPECT_TRUE(root().GetBounds().Contains(FindText(note)->GetBounds()));
    // The pointer leaves the button so that the note must vanish before the next one is tried.
    MoveTo({500, 650});
    EXPECT_FALSE(Shows(note));
  }
  EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(PopupsTest, ATooltipBelowThePointerMovesInOrIsNotShownAtTheEdges) {
  EnterSetup();
  const CViewNode& tooltip = *CRedrawManager::Instance().GetTooltipView();
  const struct {
    Point pointer;
    TooltipFit fit;
    bool shown;
    int x;
    bool below;
  } cases[] = {
      {{100, 330}, TooltipFit::kOrNone, true, 100, true},
      {{908, 330}, TooltipFit::kOrNone, true, 908, true},
      {{909, 330}, TooltipFit::kOrNone, false},
      {{100, 709}, TooltipFit::kOrNone, true, 100, true},
      {{100, 710}, TooltipFit::kOrNone, false},
      {{950, 330}, TooltipFit::kMoveIn, true, 899, true},
      {{100, 740}, TooltipFit::kMoveIn, true, 100, false},
      {{1000, 760}, TooltipFit::kMoveIn, true, 899, false},
      {{0, 0}, TooltipFit::kMoveIn, true, 0, true},
  };
  // A long text wraps in the width that the rules reckon with. The button is at the bottom.
  const Point hot_keys = CenterOf(*FindText(u"Hot Keys"));
  MoveTo(hot_keys);
  ASSERT_TRUE(Shows(u"Display the hot keys"));
  EXPECT_LE(tooltip.GetWidth(), 115);
  EXPECT_GT(tooltip.GetHeight(), 40);
  EXPECT_LE(tooltip.GetBounds().bottom, hot_keys.y);

  for (const auto& c : cases) {
    // ShowTooltip is given no position and goes by the pointer, so the pointer has to be moved
    // first. The view is read only after a turn of the loop.
    MoveTo(c.pointer);
    ShowTooltip(u"Hot keys", c.fit);
    Turn();
    const std::string where = std::to_string(c.pointer.x) + "_" + std::to_string(c.pointer.y);
    ASSERT_EQ(tooltip.GetVisible(), c.shown) << where;
    if (!c.shown) continue;
    SaveScreen("tooltip_" + where);
    const Rect bounds = tooltip.GetBounds();
    EXPECT_TRUE(root().GetBounds().Contains(bounds)) << where;
    EXPECT_EQ(bounds.left, c.x) << where;
    EXPECT_EQ(bounds.top >= c.pointer.y, c.below) << where;
    if (c.below) EXPECT_EQ(bounds.top, c.pointer.y + 32) << where;
  }
}

}  // namespace
}  // namespace orvo::test
