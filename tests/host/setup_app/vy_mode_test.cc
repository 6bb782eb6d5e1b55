/*
 * Runs the whole of setup over fake firmware and checks the page of its simple mode by what is
 * shown, what is in the variable cache and what reaches the screen. The fixture plays the board:
 * its sensor, memory profile and register protocols answer from plain fields, which a test sets
 * before EnterSetup or changes while setup runs. Arrow clicks and drags stay pending on the page
 * until it is left, mostly with F7 here, and only then show up in the cache. A memory profile, in
 * contrast, reaches the board as soon as it is chosen.
 */
#include "setup_app/vy_mode/vy_mode.h"

#include <gmock/gmock.h>

#include "board/services/board_service.h"
#include "board/services/setup_services.h"
#include "core/strings/format.h"
#include "core/variables/variable_cache.h"
#include "platform/protocols/board_readings.h"
#include "platform/protocols/board_registers.h"
#include "platform/protocols/memory_profile.h"
#include "platform/protocols/setup_variable.h"
#include "setup_app/changes/change_log.h"
#include "setup_app/tree/binding.h"
#include "setup_app/tree/session_state.h"
#include "tests/support/boot_devices.h"
#include "tests/support/setup_test.h"
#include "toolkit/widgets/animated_image.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;

constexpr Point kPreviousArrow{751, 284};
constexpr Point kNextArrow{991, 284};

class VyModeTest : public SetupTest, public FakePart<VyModeTest> {
 protected:
  // The stored variable and the three protocols have to be in place before a test calls
  // EnterSetup, so they are set up here and not in the tests.
  VyModeTest() {
    ChangeSetup([](SetupVariable& setup) { setup.start_in_vy_mode = 1; });
    firmware.protocols.Provide(&sensors_);
    firmware.protocols.Provide(&profiles_);
    firmware.protocols.Provide(&registers_);
  }

  // Writes the variable back with the attributes it was read with. The change goes to the
  // firmware's store and not to the cache that CachedMode reads, so the tests call this before
  // EnterSetup.
  void ChangeSetup(const std::function<void(SetupVariable&)>& change) {
    uint32_t attributes = 0;
    SetupVariable setup = *ReadVariable<SetupVariable>(kSetupVariable, &attributes);
    change(setup);
    firmware.variables.Set(kSetupVariable, attributes, setup);
  }

  void NameProfiles(const char16_t* name) { profiles_.name = name; }

  // Looks at the cached copy, where a choice arrives once it is applied; the variable must already
  // be there, as the result is not checked.
  static PerformanceMode CachedMode() {
    return FindVariableBuffer<SetupVariable>(kSetupVariable)->performance_mode;
  }

  // Lists each mode name found after each click. A click that left no name on the screen would
  // make the list too short, and one that left two would make it too long, so a match also proves
  // that exactly one was shown each time.
  std::vector<std::u16string> ModesAfterClicks(Point arrow, int count) {
    std::vector<std::u16string> modes;
    while (count-- > 0) {
      Click(arrow);
      for (const char16_t* name : {u"Power Saving", u"Normal", u"ORVO Optimal", u"Customized"}) {
        if (Shows(name)) modes.emplace_back(name);
      }
    }
    return modes;
  }

  // Option 2 is hidden and option 3 disabled.
  static void SetBootOptions() {
    for (const uint16_t number : {1, 4, 5}) SetBootOption(number);
    SetBootOption(2, kHidden);
    SetBootOption(3, kInactive);
    // Options 2 and 3 get places in the order too, so that the tests can tell the rows that are
    // shown, 1, 4 and 5, from the full list.
    SetOrder(kBootOrder, {1, 3, 4, 5, 2});
  }

  static Numbers CachedBootOrder() { return ArrayFrom<uint16_t>(CachedBytes(var::kBootOrder)); }

  void DragRow(std::u16string_view row, std::u16string_view onto) {
    // Lets go a little above the centre of the target row, which puts the dragged row before it:
    // with 1, 4, 5 shown, dragging 5 onto 1 gives 5, 1, 4. Both rows must be on the screen, since
    // the results of FindText are used unchecked.
    Drag(CenterOf(*FindText(row)), CenterOf(*FindText(onto)) - Point{0, 8});
    Wait(200);
  }

  std::map<Sensor, int32_t> readings;
  MemoryProfiles offered = MemoryProfiles::kBoth;
  uint8_t profile = MemoryProfileProtocol::kDisabled;
  bool refuses_profiles = false;
  ReadoutPath readout_path = ReadoutPath::kChannelSelect;

 private:
  // A sensor that a test has not listed reads as 0, because the map creates the missing entry.
  int32_t ReadSensor(Sensor sensor) { return readings[sensor]; }
  MemoryProfiles GetAvailability() { return offered; }
  EFI_STATUS SetProfile(uint8_t choice) {
    // A refusal leaves `profile` as it was, so GetProfile goes on reporting the one in force.
    if (refuses_profiles) return EFI_WRITE_PROTECTED;
    profile = choice;
    return EFI_SUCCESS;
  }
  EFI_STATUS GetProfile(uint8_t* choice) {
    *choice = profile;
    return EFI_SUCCESS;
  }
  // Whichever register is asked for, the answer is the readout path.
  EFI_STATUS ReadRegister(BoardRegister, uint8_t* value) {
    *value = static_cast<uint8_t>(readout_path);
    return EFI_SUCCESS;
  }
  EFI_STATUS GetVersion(uint32_t*) { return EFI_SUCCESS; }

  SensorProtocol sensors_ = {Serve<&VyModeTest::ReadSensor>::Call,
                             Serve<&VyModeTest::ReadSensor>::Call,
                             Serve<&VyModeTest::ReadSensor>::Call};
  MemoryProfileProtocol profiles_ = {Serve<&VyModeTest::GetAvailability>::Call,
                                     Serve<&VyModeTest::SetProfile>::Call,
                                     Serve<&VyModeTest::GetProfile>::Call, u"DDR4-3200"};
  BoardRegisterProtocol registers_ = {.Read = Serve<&VyModeTest::ReadRegister>::Call,
                                      .GetVersion = Serve<&VyModeTest::GetVersion>::Call};
};

TEST_F(VyModeTest, TheArrowsNeverChooseCustomizedAndTheChoiceWaitsUntilThePageIsLeft) {
  // 200 stands outside the modes that the arrows offer and is shown as Customized. The first click
  // leaves it, and no later one in either direction comes back to it.
  ChangeSetup([](SetupVariable& setup) { setup.performance_mode = PerformanceMode{200}; });
  EnterSetup();
  EXPECT_TRUE(Shows(u"Customized"));
  EXPECT_THAT(ModesAfterClicks(kNextArrow, 4),
              ElementsAre(u"Power Saving", u"Normal", u"ORVO Optimal", u"Power Saving"));
  EXPECT_THAT(ModesAfterClicks(kPreviousArrow, 3),
              ElementsAre(u"ORVO Optimal", u"Normal", u"Power Saving"));
  Wait(500);
  EXPECT_TRUE(MatchesFullRepaint());

  // Changed while setup is running, so the clicks must take the new path into account. Power
  // Saving then drops out of the cycle: from there Next goes to Normal, and after that both arrows
  // only swap Normal and the optimal mode.
  readout_path = ReadoutPath::kSmnLowFirst;
  EXPECT_THAT(ModesAfterClicks(kNextArrow, 3), ElementsAre(u"Normal", u"ORVO Optimal", u"Normal"));
  EXPECT_THAT(ModesAfterClicks(kPreviousArrow, 3),
              ElementsAre(u"ORVO Optimal", u"Normal", u"ORVO Optimal"));

  // The last click chose the optimal mode, but the cache does not have it until F7 leaves the
  // page.
  EXPECT_NE(CachedMode(), PerformanceMode::kOptimal);
  Press(SCAN_F7);
  EXPECT_EQ(CachedMode(), PerformanceMode::kOptimal);
}

// Advanced Mode is made only when it is first shown, and then comes up as it would at entry.
TEST_F(VyModeTest, AdvancedModeShownLaterIsTheOneOfEntry) {
  EnterSetup();
  Press(SCAN_F7);
  EXPECT_EQ(FocusedText(), u"System Language | English");
  EXPECT_TRUE(Shows(u"The language of setup"));
  EXPECT_TRUE(Shows(u"BIOS Information"));
  Wait(500);
  EXPECT_TRUE(MatchesFullRepaint());
  Press(SCAN_F7);
  EXPECT_TRUE(Shows(u"VY System Tuning"));
}

TEST_F(VyModeTest, ADragPermutesOnlyTheRowsShownAndIsAppliedOnce) {
  SetBootOptions();
  EnterSetup();
  EXPECT_FALSE(Shows(u"Boot0002") || Shows(u"Boot0003"));
  const Numbers before = CachedBootOrder();
  DragRow(u"Boot0005", u"Boot0001");
  // The drop alone changes what is shown, not the cached order.
  EXPECT_EQ(CachedBootOrder(), before);

  Press(SCAN_F7);
  Numbers expected = before;
  // Each slot gets its new number from the old one in a single pass: 1, 4, 5 become 5, 1, 4, and
  // the entries of rows that are not shown stay in their slots. Replacing one number after another
  // would turn the new 5 into 4 again.
  for (uint16_t& entry : expected) entry = entry == 1 ? 5 : entry == 4 ? 1 : entry == 5 ? 4 : entry;
  EXPECT_EQ(CachedBootOrder(), expected);

  // A later change in Advanced Mode holds.
  ReplaceCachedVariable(var::kBootOrder, ElementBytes(before));
  // The drag was used up by F7. Were it still pending, opening the save would overwrite the order
  // that was just put back.
  Press(SCAN_F10);
  EXPECT_EQ(CachedBootOrder(), before);
}

// Each round drags, takes a detour, compares the rows on the screen, drags again and compares the
// cache. `expected` is carried over from round to round, so it must follow each drag exactly.
TEST_F(VyModeTest, TheOrderThatIsShownIsTheOneThatIsKeptWhateverComesBetweenTwoDrags) {
  const std::pair<const char*, std::function<void()>> detours[] = {
      {"fans", [this] { Press(SCAN_F6), Press(SCAN_ESC); }},
      {"search", [this] { Press(SCAN_F9), Press(SCAN_ESC); }},
      {"other mode", [this] { Press(SCAN_F7), Press(SCAN_F7); }},
      {"no save", [this] { Press(SCAN_F10), ClickText(u"Cancel"); }},
      {"lighting", [this] { Press(SCAN_F4), Press(u'\r'); }},
      {"more room", [this] { ClickText(u"Switch all"); }},
  };
  SetBootOptions();
  EnterSetup();
  // Only the rows that are shown, from top to bottom.
  Numbers expected = {1, 4, 5};
  const auto name = [](uint16_t option) { return FormatWideUnbounded(u"Boot%04X", option); };
  const auto drag_last_to_top = [&] {
    DragRow(name(expected.back()), name(expected.front()));
    // Moves the last number to the front as the drag does: 1, 4, 5 becomes 5, 1, 4 and then 4, 5,
    // 1.
    std::rotate(expected.begin(), expected.end() - 1, expected.end());
  };
  for (const auto& [what, detour] : detours) {
    SCOPED_TRACE(what);
    drag_last_to_top();
    detour();
    Wait(200);
    const auto top_of = [&](uint16_t option) { return CenterOf(*FindText(name(option))).y; };
    // Sorted by the height of their rows, the numbers must already be in order. The rows are
    // looked up after the detour, which may have moved them.
    ASSERT_TRUE(std::ranges::is_sorted(expected, {}, top_of));
    drag_last_to_top();
    Press(SCAN_F7);
    Numbers kept = CachedBootOrder();
    // Drops the options that have no row, 2 and 3, so that only the relative order of the others
    // is compared.
    std::erase_if(kept, [&](uint16_t option) { return std::ranges::count(expected, option) == 0; });
    ASSERT_EQ(kept, expected);
    // Back to the page, where the next round needs its rows.
    Press(SCAN_F7);
  }
}

// Dragging 4 above 1 gives 4, 1, 5. The third place keeps its option and so has no line, neither
// in the question nor in the log.
TEST_F(VyModeTest, ANewBootOrderAloneIsListedForTheSave) {
  const std::vector<std::u16string> lines = {u"Boot Option #1 [Boot0001]->[Boot0004]",
                                             u"Boot Option #2 [Boot0004]->[Boot0001]"};
  SetBootOptions();
  EnterSetup();
  DragRow(u"Boot0004", u"Boot0001");
  Press(SCAN_F10);
  SaveScreen("save_confirm_boot_order");
  EXPECT_FALSE(Shows(u"You have not made any changes"));
  for (const std::u16string& line : lines) EXPECT_TRUE(Shows(line));
  Press(u'\r');
  EXPECT_TRUE(WasReset());
  const std::vector<std::u16string> log = ReadChangeLog();
  // Stops the test on an empty log, for which `begin() + 1` below would lie past the end. The
  // first entry is left out of the comparison.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(std::vector(log.begin() + 1, log.end()), lines);
}

TEST_F(VyModeTest, ARowWithANewWidgetLeavesEveryRowDraggable) {
  SetBootOptions();
  EnterSetup();
  // FindText gives the view that holds the text; the control that belongs to the row is one of its
  // ancestors or the view itself.
  CViewNode* view = FindText(u"Boot0005");
  while (ControlOf(view) == nullptr) view = view->GetParent();
  auto& row = static_cast<PageNode&>(*ControlOf(view)->GetRecord());
  PageNode& list = *row.parent;
  // The row is only marked here; the update of its list then makes the new widget. All the rows
  // are checked afterwards, not just the rebuilt one, since a drag involves its neighbours too.
  RaiseUpdateLevel(row, UpdateLevel::kRebuild);
  ApplyNodeUpdate(list);
  for (const Ref<PageNode>& child : list.children) {
    ASSERT_TRUE(child->widget);
    EXPECT_EQ(child->widget->GetDragAction(), DragAction::kMove);
  }
  Numbers expected = CachedBootOrder();
  // In the cached order the three shown options come first, although SetBootOptions put 3 in
  // second place. The copy below relies on this: it overwrites just these three entries and keeps
  // the rest.
  ASSERT_EQ(Numbers(expected.begin(), expected.begin() + 3), (Numbers{1, 4, 5}));
  std::ranges::copy(Numbers{5, 1, 4}, expected.begin());
  DragRow(u"Boot0005", u"Boot0001");
  Press(SCAN_F7);
  EXPECT_EQ(CachedBootOrder(), expected);
}

TEST_F(VyModeTest, LoadingTheDefaultsDropsTheChoices) {
  SetBootOptions();
  // Profile 0 is shown as Profile#1, which gives the defaults something to take away.
  profile = 0;
  EnterSetup();
  DragRow(u"Boot0004", u"Boot0001");
  Click(kNextArrow);
  ClickText(u"Default(F5)");
  ClickText(u"Ok");
  EXPECT_TRUE(Shows(u"Normal"));
  EXPECT_FALSE(Shows(u"Profile#1"));
  // A smaller y is higher up, so option 1 is above option 4 again.
  EXPECT_LT(CenterOf(*FindText(u"Boot0001")).y, CenterOf(*FindText(u"Boot0004")).y);

  const Numbers defaults = CachedBootOrder();
  // Opening the save would apply a drag that was still pending; an unchanged order shows that
  // there is none.
  Press(SCAN_F10);
  EXPECT_EQ(CachedBootOrder(), defaults);
}

TEST_F(VyModeTest, SwitchAllMakesRoomForMoreOptionsAndTheKeysReachEveryControl) {
  Numbers order;
  for (uint16_t number = 1; number <= 12; ++number) {
    // The names are hexadecimal, so the twelfth option is Boot000C.
    SetBootOption(number);
    order.push_back(number);
  }
  SetOrder(kBootOrder, order);
  EnterSetup();
  EXPECT_FALSE(Shows(u"Boot0009"));
  Choose(u"Switch all");
  EXPECT_TRUE(Shows(u"Boot0009"));
  // The room for the added rows comes from the tuning part of the page, which is back after the
  // second switch.
  EXPECT_FALSE(Shows(u"VY System Tuning"));
  SaveScreen("vy_mode_expanded");
  EXPECT_TRUE(MatchesFullRepaint());

  // The focus has to reach the last option and bring it into view.
  GoTo(u"Boot000C");
  EXPECT_TRUE(Shows(u"Boot000C"));
  for (const char16_t* button : {u"Boot Menu", u"Default", u"ZFan Control"}) {
    GoTo(button);
  }
  Choose(u"Switch all", SCAN_UP);
  EXPECT_TRUE(Shows(u"VY System Tuning") && Shows(u"Boot0001"));
  GoTo(u"Normal", SCAN_UP);
}

// A number out of range is shown as Disabled, as is a profile that is not on offer. The exception
// is number 0 with only the second profile offered, which shows Profile#2.
TEST_F(VyModeTest, TheMemoryProfileShownIsOneThatIsOnOffer) {
  const struct {
    MemoryProfiles offered;
    uint8_t profile;
    std::u16string_view shown;
  } kCases[] = {
      {MemoryProfiles::kBoth, 1, u"Profile#2"},   {MemoryProfiles::kBoth, 3, u"Disabled"},
      {MemoryProfiles::kSecond, 0, u"Profile#2"}, {MemoryProfiles::kFirst, 2, u"Disabled"},
      {MemoryProfiles::kNone, 0, u"Disabled"},    {MemoryProfiles{9}, 0xFF, u"Disabled"},
  };
  EnterSetup();
  for (const auto& test : kCases) {
    offered = test.offered;
    profile = test.profile;
    // Leaving the page and coming back makes it read the changed fields again.
    Press(SCAN_F7);
    Press(SCAN_F7);
    EXPECT_EQ(FocusedText(), test.shown);
    EXPECT_EQ(Shows(u"DDR4-3200"), test.shown != u"Disabled");
  }
}

TEST_F(VyModeTest, AProfileNameIsReadNoFurtherThanANameCanBe) {
  // Fills the longest length without a terminator, so a reader that looks for one would run past
  // the end of the vector.
  const std::vector<char16_t> unending(MemoryProfileProtocol::kLongestName, u'x');
  NameProfiles(unending.data());
  profile = 0;
  EnterSetup();
  EXPECT_TRUE(Shows(std::u16string(unending.begin(), unending.end())));
}

TEST_F(VyModeTest, AMemoryProfileActsAtOnceAndOneThatIsRefusedGoesBack) {
  EnterSetup();
  // The focus is on the memory profile at entry, so Enter opens its list.
  Press(u'\r');
  ClickText(u"Profile#2");
  EXPECT_EQ(profile, 1);

  refuses_profiles = true;
  Press(u'\r');
  ClickText(u"Profile#1");
  // The board still has profile 1, and the control must show that and not the refused choice.
  EXPECT_EQ(FocusedText(), u"Profile#2");
}

TEST_F(VyModeTest, EachTickTakesOneReadingAndOnlyFansThatTurnAreSentToTheScreen) {
  readings = {{Sensor::kCpuFan, 1200}, {Sensor::kChassisFan1, 700}, {Sensor::kPump, 2000}};
  EnterSetup();
  EXPECT_TRUE(Shows(u"1200 RPM") && Shows(u"700 RPM") && Shows(u"2000 RPM"));

  // Lets the first readings pass, so that only the turning of the fans is left to be sent in the
  // recorded stretch.
  Wait(7000);
  firmware.screen.ClearBlts();
  Wait(500);
  std::set<std::pair<size_t, size_t>> places;
  for (const auto& sent : firmware.screen.blts()) {
    // Allows no more than the area of one 40 by 40 picture per transfer; a repaint of the page
    // would exceed it.
    EXPECT_LE(sent.width * sent.height, 40U * 40);
    places.emplace(sent.x, sent.y);
  }
  // Two places for three running devices: the pump has a reading, but its picture stands still.
  EXPECT_THAT(places, ElementsAre(std::pair(20, 489), std::pair(186, 489)));

  // Replaces the whole map, so the pump now reads 0. The temperature is in tenths of a degree: 610
  // is shown as 61°C.
  readings = {{Sensor::kCpuFan, 1300}, {Sensor::kChassisFan1, 800}, {Sensor::kCpuTemperature, 610}};
  Wait(1000);
  // The new values come in one by one: the CPU fan first, the chassis fan some ticks later and the
  // temperature last.
  EXPECT_TRUE(Shows(u"1300 RPM") && Shows(u"700 RPM"));
  Wait(5000);
  EXPECT_TRUE(Shows(u"800 RPM") && !Shows(u"61°C"));
  Wait(1000);
  EXPECT_TRUE(Shows(u"61°C"));
}

TEST_F(VyModeTest, AFastFanTurnsInSixFramesAndASlowOneInTen) {
  // 1000 and 999 lie on either side of the speed at which the number of frames changes.
  readings = {{Sensor::kCpuFan, 1000}, {Sensor::kChassisFan1, 999}, {Sensor::kPump, 2000}};
  EnterSetup();
  std::vector<size_t> frame_counts;
  ForEachNode(*Session().vy_mode_page, [&](PageNode& node) {
    if (node.layout != LayoutType::kAnimatedImage) return;
    std::set<Image> frames;
    // Samples at short steps and keeps the distinct images, so a picture that stands still counts
    // as 1. The last three are the pump and two fans without a reading.
    for (int i = 0; i < 100; ++i) {
      Wait(10);
      frames.insert(WidgetOf<CAnimatedImage>(node)->GetShownImage());
    }
    frame_counts.push_back(frames.size());
  });
  EXPECT_THAT(frame_counts, ElementsAre(6, 10, 1, 1, 1));
}

TEST_F(VyModeTest, TheFaqNoteThatAKeyBringsUpGoesWithTheFocus) {
  EnterSetup();
  GoTo(u"Default");
  Choose(u"Search on FAQ", SCAN_RIGHT);
  EXPECT_TRUE(Shows(u"Search for more answers"));
  // Moving the focus away is enough to remove the note; nothing closes it explicitly.
  Press(SCAN_LEFT);
  EXPECT_FALSE(Shows(u"Search for more answers"));
}

TEST_F(VyModeTest, TheDrivesAreNotListedInRaidMode) {
  ChangeSetup([](SetupVariable& setup) { setup.sata_mode = SataMode::kRaid; });
  EnterSetup();
  // The memory is still listed, so the missing drive is not due to an empty page.
  EXPECT_TRUE(Shows(u"DIMM_B2"));
  EXPECT_FALSE(Shows(u"SATA6G_1"));
}

TEST_F(VyModeTest, TheBoardsTextsTakeTheWordsOfANewLanguageAtOnce) {
  // Must be set before setup starts. The span over the literal includes its terminating null.
  firmware.variables.Set(kPlatformLangCodes, kVolatileRuntime,
                         ElementBytes(std::span("en-US;de-DE")));
  EnterSetup();
  // Taken from the board service, so that the test holds for whatever clock it reports; only the
  // label before it may change.
  const std::u16string clock = kBoardService.GetBoardItemText(BoardItemId::kCpuClock)->text;
  EXPECT_TRUE(Shows(u"Speed: " + clock));
  EXPECT_TRUE(Shows(u"DIMM_A1: "));
  EXPECT_TRUE(Shows(u"N/A"));  // The fans, which stand still.

  ClickText(u"English");
  // End goes to the last language in the opened list, here the German one, and Enter takes it.
  Press(SCAN_END);
  Press(u'\r');
  EXPECT_FALSE(Shows(u"Speed: "));
  EXPECT_TRUE(Shows(u"Takt: " + clock));
  EXPECT_TRUE(Shows(u"DIMM_A1: "));
  EXPECT_FALSE(Shows(u"N/A"));
  EXPECT_TRUE(Shows(u"k. A."));
}

}  // namespace
}  // namespace orvo::test
