// The Advanced Mode window on the reference board's forms.

#include "core/engine/engine_state.h"
#include "core/setup_data/main_formset.h"
#include "core/strings/hii_strings.h"
#include "core/variables/question_values.h"
#include "forms/callbacks/driver_call.h"
#include "forms/conditions/conditions.h"
#include "forms/questions/options.h"
#include "forms/questions/templates.h"
#include "forms/questions/values.h"
#include "platform/protocols/board_readings.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"
#include "setup_app/advanced/read_ahead.h"
#include "setup_app/advanced/tabs.h"
#include "setup_app/advanced/window.h"
#include "setup_app/rows/form_lookup.h"

#include "tests/support/boot_devices.h"
#include "tests/support/forms/forms_user.h"
#include "tests/support/forms/sample_driver.h"
#include "tests/support/setup_test.h"

namespace orvo::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

class AdvancedModeTest : public SetupTest {
 protected:
  static uint64_t Cached(std::u16string_view prompt) { return NumberOf(*FindControl(prompt)); }

  void Retype(std::u16string_view text) {
    for (int i = 0; i < 8; ++i) Press(u'\b');
    Type(text);
    Press(u'\r');
  }

  static Numbers CachedBootOrder() { return ArrayFrom<uint16_t>(CachedBytes(var::kBootOrder)); }
};

TEST_F(AdvancedModeTest, TheKeysReachEveryTabAndBarAndTheHelpFollows) {
  EnterSetup();
  EXPECT_EQ(FocusedText(), u"System Language | English");
  EXPECT_TRUE(Shows(u"The language of setup"));
  EXPECT_EQ(RowText(u"System Date"), u"System Date | 03/15/2024");
  Wait(2100);
  EXPECT_EQ(RowText(u"System Time"), u"System Time | 12:30:02");

  // Faster than the tabs slide.
  for (const char16_t* first : {u"Overclock Tuner", u"CPU Configuration", u"CPU Temperature"}) {
    Press(SCAN_RIGHT);
    EXPECT_THAT(FocusedText(), testing::Truly([&](auto text) { return text.starts_with(first); }));
  }
  Press(SCAN_LEFT);
  GoTo(u"Power Management");
  Press(SCAN_LEFT);
  Press(SCAN_RIGHT);
  Settle();
  EXPECT_EQ(FocusedText(), u"Power Management");
  EXPECT_FALSE(Shows(u"Overclock Tuner"));
  EXPECT_TRUE(MatchesFullRepaint());

  Press(u'\t');
  EXPECT_EQ(FocusedText(), u"Last Modified");
  Press(u'\t');
  Press(SCAN_RIGHT);
  EXPECT_EQ(FocusedText(), u"English");
  SaveScreen("advanced_top_bar");
  Press(u'\t');
  EXPECT_EQ(FocusedText(), u"Power Management");
}

// A row hands its place in the help line to the next in one step, so the icon beside the line is
// not sent again; a focus that goes to no row takes the help with it.
TEST_F(AdvancedModeTest, TheHelpLineChangesOnceForAKey) {
  EnterSetup();
  const CViewNode& icon = *ViewOf(NodeOfWindow(WindowNode::kHelpIcon));
  const Rect icon_area = icon.GetPaintedArea();
  firmware.screen.ClearBlts();
  Press(SCAN_DOWN);
  EXPECT_EQ(FocusedText(), u"Security");
  EXPECT_TRUE(Shows(u"Passwords for setup, for starting the computer and for drives."));
  EXPECT_FALSE(Shows(u"The language of setup and of the start-up messages."));
  for (const FakeScreen::BltCall& blt : firmware.screen.blts()) {
    const Rect sent{static_cast<int>(blt.x), static_cast<int>(blt.y),
                    static_cast<int>(blt.x + blt.width), static_cast<int>(blt.y + blt.height)};
    EXPECT_FALSE(sent.Intersects(icon_area));
  }
  EXPECT_TRUE(MatchesFullRepaint());

  Press(u'\t');
  EXPECT_EQ(FocusedText(), u"Last Modified");
  EXPECT_FALSE(Shows(u"Passwords for setup, for starting the computer and for drives."));
  EXPECT_FALSE(Shows(u"The language of setup and of the start-up messages."));
  EXPECT_FALSE(icon.GetVisible());
  EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(AdvancedModeTest, AChangeHidesAndGreysOtherRowsAtOnce) {
  EnterSetup();
  OpenForm(u"Advanced", {u"Power Management"});
  EXPECT_TRUE(Shows(u"Advanced\\Power Management"));
  Choose(u"Power On by Alarm");
  EXPECT_THAT(Texts(), Contains(u"30"));
  SaveScreen("advanced_power");
  EXPECT_FALSE(Engine().DefaultsLoadedFlag);

  Choose(u"Low Standby Power", SCAN_UP);
  Press(SCAN_END);
  EXPECT_FALSE(FocusedText().starts_with(u"Power On"));
  ClickText(u"Power On by Alarm");
  EXPECT_FALSE(FocusedText().starts_with(u"Power On"));
  EXPECT_TRUE(MatchesFullRepaint());
  SaveScreen("advanced_grey");

  Press(SCAN_ESC);
  EXPECT_EQ(FocusedText(), u"Power Management");
}

TEST_F(AdvancedModeTest, EachKindOfValueGoesIntoTheCacheAndNoFurther) {
  EnterSetup();
  const size_t writes = firmware.variables.non_volatile_writes();
  OpenForm(u"Tuning", {u"Overclock Tuner"});
  SaveScreen("advanced_list");
  ClickText(u"Manual");
  EXPECT_EQ(Cached(u"Overclock Tuner"), 1);
  EXPECT_TRUE(Engine().DefaultsLoadedFlag);
  GoTo(u"Base Clock");
  Retype(u"104");
  EXPECT_EQ(Cached(u"Base Clock (MHz)"), 104);

  OpenForm(u"Advanced", {u"Onboard Devices"});
  GoTo(u"Serial Port Address | 3F8");
  Retype(u"2f8");
  EXPECT_EQ(Cached(u"Serial Port Address"), 0x2F8);

  OpenForm(u"Tools");
  GoTo(u"Asset Tag");
  Retype(u"A long tag");
  Retype(u"B");
  const ControlRecord& tag = *FindControl(u"Asset Tag");
  EXPECT_EQ(TextInField<char16_t>(CachedBytes(tag.variable).subspan(tag.value_offset)), u"A B");
  EXPECT_EQ(firmware.variables.non_volatile_writes(), writes);
}

TEST_F(AdvancedModeTest, ANumberThatWasNotEnteredDoesNotStayInItsRow) {
  EnterSetup();
  OpenForm(u"Boot", {u"Boot Configuration"});
  Press(SCAN_DOWN);
  GoTo(u"POST Delay");
  const std::u16string stored = FocusedText();
  for (const char16_t key : {u'7', u'+'}) {
    Press(key);
    EXPECT_NE(FocusedText(), stored);
    Press(SCAN_DOWN);
    EXPECT_EQ(RowText(u"POST Delay"), stored);
    Press(SCAN_UP);
  }
}

TEST_F(AdvancedModeTest, AValueThatIsNoOptionGivesWayToTheDefault) {
  EnterSetup();
  const ControlRecord& timeout = *FindControl(u"Device Reset Time-out");
  WriteCachedValue(timeout.variable, timeout.value_offset, Bytes{33});
  OpenForm(u"Advanced", {u"USB Configuration"});
  EXPECT_EQ(RowText(u"Device Reset Time-out"), u"Device Reset Time-out | 20 s");
  EXPECT_EQ(NumberOf(timeout), 20);
}

TEST_F(AdvancedModeTest, TheBootOptionsAreListedReorderedAndDeleted) {
  for (const uint16_t number : {1, 2, 3}) SetBootOption(number);
  SetBootOption(4, kHidden);
  SetOrder(kBootOrder, {3, 2, 1, 4});
  EnterSetup();
  OpenForm(u"Boot");
  SaveScreen("advanced_boot");
  EXPECT_FALSE(Shows(u"Boot Option #4"));
  Choose(u"Boot Option #1 | Boot0003");
  Press(SCAN_HOME);
  Press(u'\r');
  EXPECT_EQ(FocusedText(), u"Boot Option #1 | Boot0001");
  EXPECT_THAT(CachedBootOrder(), ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(RowText(u"Boot Option #3"), u"Boot Option #3 | Boot0003");

  Choose(u"Delete Boot Option");
  Choose(u"Delete Boot Option | Select one");
  Press(SCAN_END);
  Press(u'\r');
  Press(u'\r');  // The box that says so.
  EXPECT_EQ(FocusedText(), u"Delete Boot Option | Select one to delete");
  Press(SCAN_ESC);
  Settle();
  EXPECT_EQ(RowText(u"Boot Option #2"), u"Boot Option #2 | Boot0002");
  EXPECT_FALSE(Shows(u"Boot Option #3"));
  EXPECT_FALSE(Shows(u"Boot0003"));
}

TEST_F(AdvancedModeTest, NothingIsBootedBeforeAChangeThatNeedsAResetIsSaved) {
  SetBootOption(1);
  EnterSetup();
  OpenForm(u"Tuning", {u"Performance Boost"});
  OpenForm(u"Boot", {u"Boot0001"});
  EXPECT_TRUE(Shows(u"Save configuration and reset?"));
  EXPECT_THAT(firmware.log.text(), Not(testing::HasSubstr("Booting")));
}

TEST_F(AdvancedModeTest, PagesScaleToAnAdapterWithoutTheirMode) {
  firmware.screen.SetModes({{1920, 1080}}, 0);
  EnterSetup();
  OpenForm(u"Tuning", {u"DRAM Timing Control"});
  Press(SCAN_DOWN);
  SaveScreen("advanced_full_hd");
  EXPECT_EQ(focus()->GetWidth(), 562);
  EXPECT_NEAR(focus()->GetAbsX(), 504.0 * 1920 / 1024, 4);
}

// The old tab stays in sight as it fades, and the new one waits beside the window until it slides
// in: on a first visit, and on a tab that keeps its widgets.
TEST_F(AdvancedModeTest, ATabSlidesInWhileTheOldOneFadesAndEveryFrameIsWhole) {
  EnterSetup();
  Settle();
  for (int visit = 0; visit < 2; ++visit) {
    Press(SCAN_RIGHT);
    EXPECT_TRUE(FocusedText().starts_with(u"Overclock Tuner"));
    EXPECT_TRUE(Shows(u"System Date"));
    EXPECT_FALSE(Shows(u"Overclock Tuner"));
    for (int frame = 0; frame < 6; ++frame) {  // Across the slide's 400 ms.
      EXPECT_TRUE(MatchesFullRepaint()) << "visit " << visit << ", frame " << frame;
      Wait(70);
    }
    Settle();
    EXPECT_TRUE(MatchesFullRepaint());
    EXPECT_FALSE(Shows(u"System Date"));
    EXPECT_TRUE(Shows(u"Overclock Tuner"));
    Press(SCAN_LEFT);
    Settle();
    EXPECT_TRUE(Shows(u"System Date"));
    EXPECT_FALSE(Shows(u"Overclock Tuner"));
  }
}

TEST_F(AdvancedModeTest, SwitchingTabsAddsNothingToTheStrings) {
  for (const uint16_t number : {1, 2}) SetBootOption(number);
  EnterSetup();
  const auto go_round = [this] {
    for (int tab = 0; tab < 8; ++tab) Press(SCAN_RIGHT);
    const EFI_HII_HANDLE board = FindControl(u"Fast Boot")->hii_handle;
    return *AddStringAllLanguages(board, u"x") + *AddStringAllLanguages(OwnPackage(), u"x");
  };
  const int first = go_round();
  EXPECT_EQ(go_round(), first + 2);
}

// A tab that is shown again asks for its strings only when a driver may have changed them since,
// and at once for what changed by itself or elsewhere: a readout, a value.
class TabRevisitTest : public AdvancedModeTest {
 protected:
  TabRevisitTest() {
    core_millivolts = 1100;
    firmware.protocols.Provide(kCoreSupply, &core_supply_);
    driver.Start();
  }

  // Leaves the tab and comes back to it, and counts the strings that the return asked for.
  size_t StringsReadOnReturn() {
    Press(SCAN_LEFT);
    Settle();
    const size_t before = firmware.faults.calls(Service::kGetString);
    Press(SCAN_RIGHT);
    const size_t read = firmware.faults.calls(Service::kGetString) - before;
    Settle();
    return read;
  }

  static inline uint64_t core_millivolts = 0;
  SampleDriver driver;

 private:
  static EFI_STATUS EFIAPI ReadCoreSupply(uint64_t* millivolts) {
    *millivolts = core_millivolts;
    return EFI_SUCCESS;
  }

  VoltageSource core_supply_ = {ReadCoreSupply};
};

TEST_F(TabRevisitTest, StringsAreReadAsATabIsShownAgainOnlyAfterItsDriverWasCalled) {
  EnterSetup();
  Press(SCAN_RIGHT);
  Settle();
  // As the board's driver may do when it is called.
  const ControlRecord& tuner = *FindControl(u"Overclock Tuner");
  ASSERT_TRUE(SetStringAllLanguages(tuner.hii_handle, tuner.prompt, u"Base Clock Tuner"));
  // The focused row's help, and none of the rows.
  EXPECT_LE(StringsReadOnReturn(), 1U);

  Press(SCAN_LEFT);
  Settle();
  ASSERT_TRUE(SetStringAllLanguages(tuner.hii_handle, tuner.prompt, u"Bus Clock Tuner"));
  { const DriverCall call({tuner.hii_handle}); }
  Press(SCAN_RIGHT);
  Settle();
  EXPECT_TRUE(Shows(u"Bus Clock Tuner"));
  EXPECT_FALSE(Shows(u"Overclock Tuner"));
}

// While the setup waits for a key it reads what the rows of the tabs beside the shown one will show
// first, so that going there reads none of it; after a driver was called, it reads them anew.
TEST_F(TabRevisitTest, TheTabsBesideTheShownOneAreReadWhileTheSetupWaits) {
  // The reads of the prompts of its rows as the tab is opened. A template reads its own.
  const auto prompts_read_going_to = [this](EFI_FORM_ID form) {
    Wait(1000);
    const PageRecord& page = *FindSetupPage(form);
    const auto reads = [&] {
      size_t count = 0;
      for (const ControlRecord* control : page.controls) {
        if (!IsTemplateQuestion(*control))
          count += firmware.hii.reads(control->hii_handle, control->prompt);
      }
      return count;
    };
    const size_t before = reads();
    SwitchAdvancedTab(page.number);
    const size_t read = reads() - before;
    Settle();
    return read;
  };
  EnterSetup();
  SwitchAdvancedTab(FindSetupPage(main_form::kTuning)->number);
  EXPECT_EQ(prompts_read_going_to(main_form::kMain), 0U);
  EXPECT_EQ(RowText(u"System Date"), u"System Date | 03/15/2024");

  const ControlRecord& tuner = *FindControl(u"Overclock Tuner");
  ASSERT_TRUE(SetStringAllLanguages(tuner.hii_handle, tuner.prompt, u"Base Clock Tuner"));
  NoteDriverChange();
  EXPECT_EQ(prompts_read_going_to(main_form::kTuning), 0U);
  EXPECT_EQ(RowText(u"Base Clock Tuner"), u"Base Clock Tuner | Auto");
  // Two tabs on, they are read as it is opened.
  EXPECT_GT(prompts_read_going_to(main_form::kMonitor), 0U);
}

// What a driver does from a timer of its own.
struct Renaming {
  EFI_HII_HANDLE package;
  EFI_STRING_ID id;
  const char16_t* text;
};

void EFIAPI Rename(EFI_EVENT /*timer*/, void* context) {
  const auto& renaming = *static_cast<const Renaming*>(context);
  auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
  strings->SetString(strings, renaming.package, renaming.id, "en-US", renaming.text, nullptr);
}

// A driver may change a string by its own events, with no call of ours, as a media state or a list
// of devices does: a tab that is shown again shows what the database holds once the setup has
// waited a little, and each row whose text is not that one is drawn again.
TEST_F(TabRevisitTest, AStringThatADriverChangesByItsOwnTimerIsShownOnTheNextVisit) {
  EnterSetup();
  OpenForm(u"Tuning");
  EXPECT_EQ(RowText(u"Overclock Tuner"), u"Overclock Tuner | Auto");
  Press(SCAN_LEFT);
  Settle();

  const ControlRecord& tuner = *FindControl(u"Overclock Tuner");
  Renaming renaming = {tuner.hii_handle, tuner.prompt, u"Base Clock Tuner"};
  Event timer;
  ASSERT_FALSE(
      Failed(timer.Create(EVT_TIMER | EVT_NOTIFY_SIGNAL, TPL_CALLBACK, Rename, &renaming)));
  ASSERT_FALSE(Failed(timer.SetTimer(TimerRelative, Milliseconds(500))));
  Wait(1000);
  ASSERT_EQ(firmware.hii.String(tuner.hii_handle, tuner.prompt), u"Base Clock Tuner");

  Press(SCAN_RIGHT);
  Settle();
  Wait(1000);
  EXPECT_EQ(RowText(u"Base Clock Tuner"), u"Base Clock Tuner | Auto");
  EXPECT_FALSE(Shows(u"Overclock Tuner"));
}

// A call into one driver lets go of the texts of its package alone, and the tabs beside the shown
// one are read once for each time that it is opened. So on a tab whose readings their driver renews
// as time passes, once the tabs beside it are read, the turns in which the setup waits read no
// string and evaluate no condition, which may call a driver.
TEST_F(TabRevisitTest, WaitingBesideRenewedReadingsReadsNothing) {
  const auto idle_work = [this] {
    const size_t strings = firmware.faults.calls(Service::kGetString);
    const uint64_t conditions = ConditionsEvaluatedSoFar();
    const bool worked = ReadAheadTabTexts();
    return std::tuple(worked, firmware.faults.calls(Service::kGetString) - strings,
                      ConditionsEvaluatedSoFar() - conditions);
  };
  constexpr auto kNoWork = std::tuple(false, size_t{0}, uint64_t{0});
  EnterSetup();
  Wait(1000);
  EXPECT_EQ(idle_work(), kNoWork);
  { const DriverCall call({driver.forms()}); }
  EXPECT_EQ(idle_work(), kNoWork);
  const ControlRecord& tuner = *FindControl(u"Overclock Tuner");
  const size_t tuner_reads = firmware.hii.reads(tuner.hii_handle, tuner.prompt);
  SwitchAdvancedTab(FindSetupPage(main_form::kTuning)->number);
  EXPECT_EQ(firmware.hii.reads(tuner.hii_handle, tuner.prompt), tuner_reads);

  SwitchAdvancedTab(FindSetupPage(main_form::kMonitor)->number);
  Settle();
  Wait(1000);
  const ControlRecord& fan = *FindControl(u"CPU Fan Speed");
  const EFI_STRING_ID reading = GetQuestionOptions(fan).options.front().text;
  const size_t readings = firmware.hii.reads(fan.hii_handle, reading);
  for (int second = 0; second < 10; ++second) {
    Wait(1000);
    EXPECT_EQ(idle_work(), kNoWork) << second;
  }
  // The rows were renewed meanwhile by calls into the board's driver.
  EXPECT_GT(firmware.hii.reads(fan.hii_handle, reading), readings);
}

TEST_F(TabRevisitTest, AReadoutAndAValueChangedMeanwhileAreShownAtOnce) {
  EnterSetup();
  Press(SCAN_RIGHT);
  Settle();
  EXPECT_EQ(RowText(u"CPU Core Voltage"), u"CPU Core Voltage | 1.100V | Auto");
  Press(SCAN_LEFT);
  Settle();
  core_millivolts = 1250;
  UpdateControlValue(*FindControl(u"Overclock Tuner"), Bytes{1});
  Press(SCAN_RIGHT);
  Settle();
  EXPECT_EQ(RowText(u"CPU Core Voltage"), u"CPU Core Voltage | 1.250V | Auto");
  EXPECT_EQ(RowText(u"Overclock Tuner"), u"Overclock Tuner | Manual");
}

// The switches share their words, which follow the language: in those made before and after.
TEST_F(AdvancedModeTest, TheWordsOfTheSwitchesFollowTheLanguage) {
  const auto words = [this] {
    constexpr std::u16string_view kWords[] = {u"On", u"Off", u"Ein", u"Aus"};
    std::vector<std::u16string> found;
    for (const std::u16string& text : Texts()) {
      if (std::count(std::begin(kWords), std::end(kWords), text) != 0) found.push_back(text);
    }
    return found;
  };
  EnterSetup();
  OpenForm(u"Tuning");
  EXPECT_THAT(words(), Contains(u"On"));
  ClickText(u"English");
  ClickText(u"Deutsch");
  for (const EFI_FORM_ID form : {main_form::kFavorites, main_form::kTuning}) {
    SwitchAdvancedTab(FindSetupPage(form)->number);
    Settle();
    EXPECT_THAT(words(), Contains(u"Ein")) << form;
    EXPECT_THAT(words(), Contains(u"Aus")) << form;
    EXPECT_THAT(words(), Not(Contains(u"On"))) << form;
  }
}

// A closed box shows its chosen option alone, so the texts of the others are read when it is first
// opened: as the database holds them then, and in the language of then.
TEST_F(AdvancedModeTest, ABoxReadsTheTextsOfItsOtherOptionsWhenItIsOpened) {
  EnterSetup();
  OpenForm(u"Tuning");
  const QuestionOptions ratios = GetQuestionOptions(*FindControl(u"CPU Core Ratio"));
  ASSERT_GT(ratios.options.size(), 20U);
  const auto unread = [&] {
    return static_cast<size_t>(std::count_if(
        ratios.options.begin(), ratios.options.end(),
        [&](const auto& option) { return firmware.hii.reads(ratios.strings, option.text) == 0; }));
  };
  EXPECT_EQ(RowText(u"CPU Core Ratio"), u"CPU Core Ratio | Auto");
  EXPECT_EQ(unread(), ratios.options.size() - 1);

  // As a driver may write it while the box is closed.
  ASSERT_TRUE(SetHiiString(ratios.strings, ratios.options[9].text, "en-US", u"Thirty"));
  Choose(u"CPU Core Ratio");
  EXPECT_TRUE(Shows(u"Thirty"));
  EXPECT_TRUE(Shows(u"29"));
  EXPECT_EQ(unread(), 0U);
  Press(SCAN_ESC);

  ClickText(u"English");
  ClickText(u"Deutsch");
  SwitchAdvancedTab(FindSetupPage(main_form::kTuning)->number);
  Settle();
  Choose(u"Übertaktungsmodus", SCAN_UP);
  EXPECT_TRUE(Shows(u"Manuell"));
  EXPECT_FALSE(Shows(u"Manual"));
}

// A text that many rows show is read once for them all, and a row that a tab shows again in its
// own place reads nothing there, until a driver is called.
TEST_F(AdvancedModeTest, ATextThatManyRowsShowIsReadOnce) {
  EnterSetup();
  const ControlRecord& ratio = *FindControl(u"CPU Core Ratio");
  const ControlRecord& tuner = *FindControl(u"Overclock Tuner");
  const QuestionOptions ratios = GetQuestionOptions(ratio);
  const auto automatic = std::ranges::find_if(ratios.options, [&](const QuestionOption& option) {
    return TextOf(ratios.strings, option.text) == u"Auto";
  });
  ASSERT_NE(automatic, ratios.options.end());
  // What a visit of a tab reads of both.
  const auto reads_in = [&](EFI_FORM_ID form) {
    const auto count = [&] {
      return std::pair(firmware.hii.reads(ratios.strings, automatic->text),
                       firmware.hii.reads(tuner.hii_handle, tuner.prompt));
    };
    const auto before = count();
    SwitchAdvancedTab(FindSetupPage(form)->number);
    Settle();
    const auto after = count();
    return std::pair(after.first - before.first, after.second - before.second);
  };
  EXPECT_EQ(reads_in(main_form::kTuning), std::pair(size_t{1}, size_t{1}));
  EXPECT_EQ(RowText(u"Overclock Tuner"), u"Overclock Tuner | Auto");
  EXPECT_EQ(RowText(u"CPU Core Ratio"), u"CPU Core Ratio | Auto");
  EXPECT_EQ(reads_in(main_form::kFavorites), std::pair(size_t{0}, size_t{0}));
  EXPECT_TRUE(Shows(u"Overclock Tuner"));

  NoteDriverChange();
  EXPECT_EQ(reads_in(main_form::kTuning), std::pair(size_t{1}, size_t{1}));
}

TEST(NumberedPromptTest, OnlyOneIntegerDirectiveIsFilledIn) {
  const std::pair<std::u16string_view, std::u16string_view> kCases[] = {
      {u"Option #%d", u"Option #12"}, {u"%s %03x %d", u"%s 00c %d"}, {u"100%", u"100%"},
      {u"%99999d", u"%99999d"},       {u"%a%g%n", u"%a%g%n"},
  };
  for (const auto& [prompt, wanted] : kCases) EXPECT_EQ(NumberedPrompt(prompt, 12), wanted);
}

class HardwareMonitorTest : public AdvancedModeTest, public FakePart<HardwareMonitorTest> {
 protected:
  HardwareMonitorTest() { firmware.protocols.Provide(&sensors_); }

  int32_t tenths_of_a_degree = 450;

 private:
  int32_t Read(Sensor sensor) { return sensor == Sensor::kCpuTemperature ? tenths_of_a_degree : 0; }

  SensorProtocol sensors_ = {Serve<&HardwareMonitorTest::Read>::Call,
                             Serve<&HardwareMonitorTest::Read>::Call,
                             Serve<&HardwareMonitorTest::Read>::Call};
};

// The panel reads a sensor a tick, two ticks of 100 ms apart, and shows all eleven once each had
// its turn.
TEST_F(HardwareMonitorTest, AReadingReachesThePanelWithinOneRoundInEveryLanguage) {
  EnterSetup();
  EXPECT_TRUE(Shows(u"45°C"));
  tenths_of_a_degree = 610;
  Wait(12 * 200 + 100);
  EXPECT_TRUE(Shows(u"61°C"));
  EXPECT_FALSE(Shows(u"45°C"));
  for (const char* language : {"en-US", "de-DE", "ja-JP"}) {
    EXPECT_EQ(
        firmware.hii.String(OwnPackage(), StringId(Text::kMonitorCpuTemperatureValue), language),
        u"61°C")
        << language;
  }
}

// Only the tab on top is ticked. One that comes back reads what came due while it was away before
// it is drawn, as the panel beside it has long shown.
TEST_F(HardwareMonitorTest, ATabShownAgainShowsTheReadingsOfNow) {
  EnterSetup();
  OpenForm(u"Monitor");
  Wait(4000);
  EXPECT_EQ(RowText(u"CPU Temperature"), u"CPU Temperature | 45 °C");
  OpenForm(u"Boot");
  tenths_of_a_degree = 610;
  Wait(20000);
  OpenForm(u"Monitor");
  EXPECT_EQ(RowText(u"CPU Temperature"), u"CPU Temperature | 61 °C");
}

}  // namespace
}  // namespace orvo::test
