// The change list, the change log, and every way of saving and leaving.

#include "core/engine/engine_state.h"
#include "core/variables/variable_cache.h"
#include "platform/protocols/setup_variable.h"
#include "setup_app/changes/change_list.h"
#include "setup_app/changes/change_log.h"
#include "setup_app/session/session.h"
#include "tests/support/boot_devices.h"
#include "tests/support/forms/forms_user.h"
#include "tests/support/forms/sample_driver.h"
#include "tests/support/setup_test.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;

constexpr char16_t kNumLock[] = u"Num Lock at Start-up";

class SavingTest : public SetupTest {
 protected:
  static void Set(std::u16string_view prompt, uint64_t value) {
    ASSERT_EQ(EditNumber(*FindControl(prompt), value), EFI_SUCCESS);
  }

  void Confirm(ScanCode key) {
    Press(key);
    Press(u'\r');
  }

  void RunExitItem(std::u16string_view item) {
    OpenForm(u"Exit");
    ClickText(item);
    ClickText(u"Ok");
  }

  uint8_t StoredNumLock() {
    return firmware.variables.Get<SetupVariable>(kSetupVariable)->num_lock;
  }
};

TEST_F(SavingTest, TheListHoldsWhatDiffersFromTheEntryAndCanBeSeen) {
  EnterSetup();
  Set(u"PCI Latency Timer", 0x20);
  Set(u"After a Power Loss", 1);
  Set(kNumLock, 0);
  Set(kNumLock, 1);
  Set(u"USB During Fast Boot", 1);  // Hidden without the fast boot.
  EXPECT_THAT(ListChanges(ValuesAtEntry()), ElementsAre(u"After a Power Loss [Stay off]->[Turn on]",
                                                        u"PCI Latency Timer [1f]->[20]"));

  Press(SCAN_F10);
  ClickText(u"Cancel");
  Set(kNumLock, 0);
  Press(SCAN_F10);
  SaveScreen("save_confirm");
  EXPECT_FALSE(firmware.variables.Has(kChangeLogVariable));
  Press(u'\r');
  EXPECT_TRUE(WasReset());
  EXPECT_EQ(StoredNumLock(), 0);
  EXPECT_THAT(ReadChangeLog(),
              ElementsAre(testing::Truly(
                              [](auto& line) { return line.starts_with(u"[2024/03/15 12:30:"); }),
                          testing::_, testing::_, u"Num Lock at Start-up [Enabled]->[Disabled]"));
}

TEST_F(SavingTest, EachPlaceOfTheBootOrderThatChangedHasItsWholeLine) {
  constexpr std::u16string_view kNames[] = {u"UEFI OS (SATA6G_1: QEMU HARDDISK)",
                                            u"UEFI OS (M.2_1: QEMU HARDDISK)", u"UEFI Shell"};
  for (size_t i = 0; i < std::size(kNames); ++i) {
    const auto number = static_cast<uint16_t>(i + 1);
    SetOption(u"Boot", number, {kActive, std::u16string(kNames[i]), ProgramPath(number)});
  }
  SetOrder(kBootOrder, {1, 2, 3});
  EnterSetup();
  ASSERT_EQ(ReplaceCachedVariable(var::kBootOrder, ElementBytes(Numbers{2, 1, 3})), EFI_SUCCESS);
  const std::vector<std::u16string> lines = {
      u"Boot Option #1 [UEFI OS (SATA6G_1: QEMU HARDDISK)]->[UEFI OS (M.2_1: QEMU HARDDISK)]",
      u"Boot Option #2 [UEFI OS (M.2_1: QEMU HARDDISK)]->[UEFI OS (SATA6G_1: QEMU HARDDISK)]"};
  EXPECT_EQ(ListChanges(ValuesAtEntry()), lines);

  // A place that boots nothing reads as its row.
  ASSERT_EQ(ReplaceCachedVariable(var::kBootOrder, ElementBytes(Numbers{1, 3, kMark})),
            EFI_SUCCESS);
  EXPECT_THAT(ListChanges(ValuesAtEntry()),
              ElementsAre(u"Boot Option #2 [UEFI OS (M.2_1: QEMU HARDDISK)]->[UEFI Shell]",
                          u"Boot Option #3 [UEFI Shell]->[Disabled]"));

  ASSERT_EQ(ReplaceCachedVariable(var::kBootOrder, ElementBytes(Numbers{2, 1, 3})), EFI_SUCCESS);
  Press(SCAN_F10);
  for (const std::u16string& line : lines) EXPECT_TRUE(Shows(line)) << SaveScreen("boot_order");
  Press(u'\r');
  ASSERT_TRUE(WasReset());
  const std::vector<std::u16string> log = ReadChangeLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(std::vector(log.begin() + 1, log.end()), lines);
}

TEST_F(SavingTest, ASaveWithoutChangesKeepsTheEarlierLog) {
  const std::vector<std::u16string> earlier = {u"[then]", u"A [1]->[2]"};
  WriteChangeLog(earlier);
  EnterSetup();
  ClickText(u"Last Modified");
  EXPECT_TRUE(Shows(u"A [1]->[2]"));
  Press(SCAN_ESC);
  Press(SCAN_F10);
  EXPECT_TRUE(Shows(u"You have not made any changes"));
  Press(u'\r');
  EXPECT_TRUE(WasReset());
  EXPECT_EQ(ReadChangeLog(), earlier);
}

TEST_F(SavingTest, ALogIsCutToWholeLinesAndAStoredOneIsNotTrusted) {
  const std::vector<std::u16string> lines(300, std::u16string(kLongestChangeLine, u'x'));
  ASSERT_EQ(WriteChangeLog(lines), EFI_SUCCESS);
  EXPECT_THAT(ReadChangeLog(), testing::AllOf(testing::SizeIs(168), testing::Each(lines[0])));

  EXPECT_THAT(ParseChangeLog(Bytes{0, 0, 'a', 0, '\n', 0, 0, 0, 'b', 0, 0}), ElementsAre(u"a"));
}

TEST_F(SavingTest, AFailedSaveStaysInTheSetupAndCanBeTriedAgain) {
  EnterSetup();
  Set(kNumLock, 0);
  firmware.faults.FailAlways(Service::kSetVariable, EFI_DEVICE_ERROR);
  Confirm(SCAN_F10);
  EXPECT_TRUE(Shows(u"Not all settings could be saved"));
  SaveScreen("save_failed");
  firmware.faults.Clear();
  Press(u'\r');
  ASSERT_TRUE(IsRunning());
  EXPECT_FALSE(firmware.variables.Has(kChangeLogVariable));

  Confirm(SCAN_F10);
  EXPECT_TRUE(WasReset());
  EXPECT_EQ(StoredNumLock(), 0);
}

TEST_F(SavingTest, ASaveThatAFormBlocksWritesNothing) {
  SampleDriver driver;
  driver.Start();
  EnterSetup();
  Set(kNumLock, 0);
  Set(u"Floor", 200);
  firmware.variables.ClearWrites();
  Confirm(SCAN_F10);
  EXPECT_TRUE(Shows(u"The limit is below the floor."));
  Press(u'\r');
  EXPECT_TRUE(Shows(u"Nothing was saved"));
  Press(u'\r');
  EXPECT_TRUE(IsRunning());
  EXPECT_EQ(firmware.variables.non_volatile_writes(), 0);
  Abandon();
  ReleaseModuleStates();
}

TEST_F(SavingTest, AnotherDriversChangesAreListedAfterTheBoardsAndSaved) {
  SampleDriver driver;
  driver.Start();
  EnterSetup();
  Set(u"Floor", 50);
  Set(u"Scratch", 9);  // Kept by the setup alone, so not saved.
  Press(SCAN_F10);
  SaveScreen("save_confirm_other_driver");
  EXPECT_FALSE(Shows(u"You have not made any changes"));
  EXPECT_TRUE(Shows(u"Floor [0]->[50]"));

  ClickText(u"Cancel");
  Set(u"Mode", 0);
  Set(kNumLock, 0);
  const std::vector<std::u16string> lines = {u"Num Lock at Start-up [Enabled]->[Disabled]",
                                             u"Mode [Normal]->[Off]", u"Floor [0]->[50]"};
  EXPECT_EQ(ListChanges(ValuesAtEntry()), lines);
  Confirm(SCAN_F10);
  EXPECT_TRUE(WasReset());
  const std::vector<std::u16string> log = ReadChangeLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(std::vector(log.begin() + 1, log.end()), lines);
  ReleaseModuleStates();
}

struct WayOut {
  const char16_t* item;
  bool needs_reset;
  bool saved_before;
  bool saves;
  bool resets;
};

class WayOutTest : public SavingTest, public testing::WithParamInterface<WayOut> {};

TEST_P(WayOutTest, SavesAndResetsAsItSays) {
  const WayOut& way = GetParam();
  EnterSetup();
  Engine().DefaultsLoadedFlag = way.needs_reset;
  if (way.saved_before) RunExitItem(u"Save Changes");
  Set(kNumLock, 0);
  RunExitItem(way.item);
  EXPECT_FALSE(IsRunning());
  EXPECT_EQ(StoredNumLock() == 0, way.saves);
  EXPECT_EQ(WasReset(), way.resets);
}

INSTANTIATE_TEST_SUITE_P(
    ExitTab, WayOutTest,
    testing::Values(WayOut{u"Save Changes & Reset", false, false, true, true},
                    WayOut{u"Save Changes & Exit", false, false, true, false},
                    WayOut{u"Save Changes & Exit", true, false, true, true},
                    WayOut{u"Discard Changes & Exit", true, false, false, false},
                    WayOut{u"Discard Changes & Exit", true, true, false, true},
                    WayOut{u"Discard Changes & Reset", false, false, false, true}));

TEST_F(SavingTest, PreviousValuesAndBothKindsOfDefaultsShowInTheRows) {
  EnterSetup();
  RunExitItem(u"Restore User Defaults");
  EXPECT_TRUE(Shows(u"There are no user defaults"));
  Press(u'\r');

  Set(u"Fast Boot", 1);
  RunExitItem(u"Save as User Defaults");
  OpenForm(u"Boot");
  EXPECT_TRUE(Shows(u"USB During Fast Boot"));
  Confirm(SCAN_F2);
  EXPECT_FALSE(Shows(u"USB During Fast Boot"));
  RunExitItem(u"Restore User Defaults");
  OpenForm(u"Boot");
  EXPECT_TRUE(Shows(u"USB During Fast Boot"));
  Confirm(SCAN_F5);
  EXPECT_FALSE(Shows(u"USB During Fast Boot"));
}

}  // namespace
}  // namespace orvo::test
