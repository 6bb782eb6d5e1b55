#include "core/boot/boot_menu.h"

#include "core/boot/device_popup.h"
#include "core/engine/engine_state.h"
#include "tests/host/boot/boot_test.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;

// The boot order is nothing like the order of the list.
class BootMenuTest : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    dialogs.Install();
    Add(1, kInactive);
    Add(2, kActive);
    Add(3, kHidden & ~kActive);
    Add(4, kActive);
    Add(5, kActive);
    SetOrder(kBootOrder, {5, 4, 2});
  }

  void Add(uint16_t number, uint32_t attributes) {
    SetBootOption(number, attributes);
    firmware.images.Add(ProgramPath(number).view(), [this, number] {
      EXPECT_EQ(firmware.protocols.Handles(&BOOT_NOW_GUID).size(), 1);
      booted.push_back(number);
      return EFI_SUCCESS;
    });
  }

  void Pick(std::u16string_view choice) {
    dialogs.choice = choice;
    ASSERT_EQ(PrepareBootMenu(), EFI_SUCCESS);
    BootMenuPopupHandler();
    MarkBbsPopupCalled();
  }

  ScriptedDialogs dialogs;
  Numbers booted;
};

TEST_F(BootMenuTest, BootsTheEntryOfThatNameAndThenTheOtherEnabledOnes) {
  Pick(u"Boot0004");
  EXPECT_THAT(dialogs.menu, ElementsAre(u"Boot0002", u"Boot0004", u"Boot0005", u"Enter Setup"));
  EXPECT_EQ(booted, (Numbers{4, 2, 5}));
  EXPECT_EQ(firmware.variables.Get<uint32_t>(kBbsPopupCalled), kBbsPopupCalledMark);
}

TEST_F(BootMenuTest, EscapeAndEnterSetupBootNothing) {
  Engine().BootMenuSelection = 1;
  Pick(u"");
  EXPECT_FALSE(Engine().EnterSetupRequested);
  Pick(u"Enter Setup");
  EXPECT_TRUE(Engine().EnterSetupRequested);
  EXPECT_EQ(booted, Numbers());
}

TEST_F(BootMenuTest, ThePlainPopupScrollsAndShortensNames) {
  for (uint16_t number = 6; number < 12; ++number) Add(number, kActive);
  SetOption(u"Boot", 12, {kActive, u"123456789012345678901234567890", ProgramPath(12)});
  PrepareBootMenu();
  std::vector<FakeKeyboard::Step> steps = {[this] {
    EXPECT_TRUE(firmware.console.Shows("│  Boot0002"));
    EXPECT_TRUE(firmware.console.Shows("▼│"));
  }};
  steps.insert(steps.end(), 12, Key(SCAN_DOWN));
  steps.push_back([this] {
    EXPECT_TRUE(firmware.console.Shows("│  Boot0005                      ▲│"));
    EXPECT_TRUE(firmware.console.Shows("│  1234567890123456789012345...   │"));
  });
  steps.insert(steps.end(), {Key(SCAN_UP), Key(u'\r'), Key(SCAN_ESC)});
  firmware.keyboard.WhenWaiting(steps);

  BootDevicePopup();
  BootSelectedEntry();
  EXPECT_EQ(booted.at(0), 11);
  BootDevicePopup();
  EXPECT_EQ(Engine().BootMenuSelection, std::nullopt);
}

}  // namespace
}  // namespace orvo::test
