// Each SetVariable of each kind of save fails in turn.

#include "core/strings/text_tools.h"
#include "core/variables/question_values.h"
#include "platform/protocols/board_notices.h"
#include "setup_app/changes/change_log.h"
#include "setup_app/favorites/favorite_list.h"
#include "setup_app/start/start_page.h"
#include "setup_app/tree/show_page.h"
#include "tests/host/faults/whole_machine.h"
#include "tests/support/forms/forms_user.h"

namespace orvo::test {
namespace {

using Settings = std::map<std::string, Bytes>;

// An item of the Exit tab, or else F10.
class FailedWritesTest : public testing::TestWithParam<std::string> {
 protected:
  // Settings in several variables, another driver's, the boot order, an option and the tiles.
  static void MakeChanges(WholeMachine& machine) {
    machine.PowerOn(/*press_del=*/true);
    const std::pair<const char16_t*, uint64_t> changes[] = {{u"Num Lock at Start-up", 0},
                                                            {u"After a Power Loss", 1},
                                                            {u"PCI Latency Timer", 0x20},
                                                            {u"Level", 7}};
    for (const auto& [prompt, value] : changes) EditNumber(*FindControl(prompt), value);
    WriteCachedValue(var::kBootOrder, 0, BytesOf(kMark));
    OpenStartPage();
    machine.ClickText(u"Setup");
  }

  static void Save(WholeMachine& machine) {
    if (GetParam() == "F10") {
      machine.Press(SCAN_F10);
    } else {
      machine.OpenForm(u"Exit");
      machine.ClickText(std::u16string(GetParam().begin(), GetParam().end()));
    }
    machine.ClickText(u"Ok");
  }

  // The log has the time in it, and the count of saves is the board's own business.
  static Settings SettingsIn(const Nvram& nvram) {
    Settings settings;
    for (const StoredVariable& stored : nvram) {
      if (stored.Is(kSetupUpdateCount)) continue;
      // Emptied and not left out, so that a log that was not written still differs from one that
      // was.
      settings[UnicodeToAsciiString(stored.name)] =
          stored.Is(kChangeLogVariable) ? Bytes() : stored.value;
    }
    return settings;
  }

  // Starts a new machine from the given variables without Del; booted is set once an option's
  // program has run.
  static bool Boots(const Nvram& nvram) {
    WholeMachine machine(nvram);
    machine.PowerOn(/*press_del=*/false);
    return machine.booted.has_value();
  }
};

// Makes the same save once unharmed, to count its writes and keep the settings it should give, and
// then once for each write with that one failing.
TEST_P(FailedWritesTest, WhatIsNotStoredIsToldOfAndTheMachineStillBoots) {
  Settings wanted;
  size_t writes = 0;
  {
    WholeMachine machine;
    MakeChanges(machine);
    // Calls made before Save do not count, since the fault below is armed just before Save as
    // well.
    const size_t before = machine.firmware.faults.calls(Service::kSetVariable);
    Save(machine);
    writes = machine.firmware.faults.calls(Service::kSetVariable) - before;
    wanted = SettingsIn(machine.nvram());
  }
  ASSERT_GT(writes, 0);

  for (size_t nth = 1; nth <= writes; ++nth) {
    Nvram after_failure;
    {
      WholeMachine machine;
      MakeChanges(machine);
      machine.firmware.faults.FailNth(Service::kSetVariable, nth, EFI_DEVICE_ERROR);
      Save(machine);
      // Without this, a round in which no write failed would pass and prove nothing.
      ASSERT_TRUE(machine.firmware.faults.struck());
      const std::string refused = UnicodeToAsciiString(machine.refused);
      // Taken before the message is answered and before a second save, so Boots gets the state
      // that the failed write left.
      after_failure = machine.nvram();

      Settings expected = wanted;
      // Three endings are told apart. A save that went through but for a side record lacks that
      // one variable. A save that was given up is made again and, as the fault strikes once, must
      // then store everything. With neither message, all the settings must be there in spite of
      // the failure.
      if (machine.IsInSetup() && machine.Shows(u"The settings were saved, but")) {
        EXPECT_THAT(refused, testing::AnyOf("MyFav", "BiosEventLog", "FPLayoutOrder"));
        expected.erase(refused);
        machine.Press(u'\r');
      } else if (machine.IsInSetup() && machine.Shows(u"be saved")) {
        machine.Press(u'\r');
        Save(machine);
      }
      EXPECT_THAT(SettingsIn(machine.nvram()), testing::ContainerEq(expected)) << refused;
    }
    // The block has ended the first machine by now, and its destructor has released the module
    // states before Boots makes another.
    EXPECT_TRUE(Boots(after_failure)) << "after write " << nth;
  }
}

INSTANTIATE_TEST_SUITE_P(, FailedWritesTest,
                         testing::Values("F10", "Save Changes & Exit", "Save Changes",
                                         "Save as User Defaults"));

TEST(FailedMarkTest, FavoritesThatWereAllDeletedStaySoThoughTheFirstWriteFailed) {
  WholeMachine machine;
  machine.PowerOn(/*press_del=*/true);
  machine.firmware.faults.FailNext(Service::kSetVariable, EFI_DEVICE_ERROR);
  DeleteAllFavorites();
  ASSERT_EQ(StoreFavorites(), EFI_SUCCESS);
  // Read back from the variables, so that the empty list must come from what was stored and not
  // from what was in memory.
  LoadFavorites();
  EXPECT_THAT(FavoriteQuestions(), testing::IsEmpty());
}

}  // namespace
}  // namespace orvo::test
