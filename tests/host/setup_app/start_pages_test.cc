// The start page and the two boot pages behind it.

#include "core/boot/launch.h"
#include "core/engine/engine_state.h"
#include "core/variables/variable_cache.h"
#include "platform/protocols/setup_variable.h"
#include "setup_app/dialogs/action_table.h"
#include "setup_app/start/start_page.h"
#include "tests/support/boot_devices.h"
#include "tests/support/forms/forms_user.h"
#include "tests/support/setup_test.h"

namespace orvo::test {
namespace {

using ::testing::ElementsAre;

constexpr char16_t kNumLock[] = u"Num Lock at Start-up";
constexpr VariableName kLayoutOrder{u"FPLayoutOrder", Guid("4DB88A62-6721-47A0-9082-280B00323594")};

class StartPagesTest : public SetupTest {
 protected:
  void EnterStartPage() {
    EnterSetup();
    OpenStartPage();
    Settle();
  }

  std::u16string Tiles() {
    std::u16string tiles = FocusedText();
    for (int tile = 1; tile < 5; ++tile) {
      Press(SCAN_RIGHT);
      tiles += u", " + FocusedText();
    }
    return tiles;
  }

  void DragOnto(std::u16string_view text, std::u16string_view target, Point beyond) {
    Drag(CenterOf(*FindText(text)), CenterOf(*FindText(target)) + beyond, /*moves=*/16);
    Settle();
  }
};

class StoredTilesTest : public StartPagesTest,
                        public testing::WithParamInterface<std::pair<Numbers, const char16_t*>> {};

TEST_P(StoredTilesTest, EachTileIsShownOnce) {
  SetOrder(kLayoutOrder, GetParam().first);
  EnterStartPage();
  EXPECT_EQ(Tiles(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(
    , StoredTilesTest,
    testing::Values(std::pair(Numbers{9, 8, 7, 6, 5}, u"Boot, Boot Priority, Shell, Exit, Setup"),
                    std::pair(Numbers{2, 9, 8}, u"Setup, Exit, Shell, Boot Priority, Boot"),
                    std::pair(Numbers{7, 7}, u"Shell, Setup, Exit, Boot Priority, Boot")));

TEST_F(StartPagesTest, TilesAreDraggedAndLeadIntoTheSetupAndOutOfIt) {
  EnterStartPage();
  SaveScreen("start_page");
  DragOnto(u"Setup", u"Shell", {20, 0});
  ASSERT_EQ(EditNumber(*FindControl(kNumLock), 0), EFI_SUCCESS);
  OpenSaveExitDialog();
  firmware.faults.FailAlways(Service::kSetVariable, EFI_DEVICE_ERROR);
  ClickText(u"Ok");
  EXPECT_TRUE(Shows(u"Not all settings could be saved"));
  firmware.faults.Clear();
  ClickText(u"Ok");
  WriteLayoutOrder();
  EXPECT_THAT(OrderIn(kLayoutOrder), ElementsAre(6, 7, 5, 8, 9));

  ClickText(u"Setup");
  EXPECT_EQ(FocusedText(), u"System Language | English");
  OpenStartPage();
  ClickText(u"Exit");
  EXPECT_EQ(result(), EFI_SUCCESS);
  EXPECT_EQ(firmware.screen.At(500, 400), Pixel());
}

TEST_F(StartPagesTest, AnOrderOfTilesThatCannotBeKeptIsToldOfAndTheExitGoesOn) {
  EnterStartPage();
  DragOnto(u"Setup", u"Shell", {20, 0});
  ClickText(u"Setup");
  ASSERT_EQ(EditNumber(*FindControl(kNumLock), 0), EFI_SUCCESS);
  firmware.variables.Protect(kLayoutOrder);
  Press(SCAN_F10);
  Press(u'\r');
  EXPECT_TRUE(Shows(u"the order of the start page's tiles could not be"));
  Press(u'\r');
  EXPECT_TRUE(WasReset());
  EXPECT_FALSE(firmware.variables.Has(kLayoutOrder));
  EXPECT_EQ(firmware.variables.Get<SetupVariable>(kSetupVariable)->num_lock, 0);
}

TEST_F(StartPagesTest, ADraggedBootOrderLeavesWhatIsNotShownInItsPlace) {
  for (const uint16_t number : {1, 2, 3}) SetBootOption(number);
  SetBootOption(4, kHidden);
  EnterStartPage();
  SetOrder(kBootOrder, {1, 4, 2, 0x77, 3});
  ClickText(u"Boot Priority");
  SaveScreen("boot_priority_page");
  DragOnto(u"Boot0003", u"Boot0001", {0, -10});
  Press(SCAN_ESC);
  firmware.faults.FailAlways(Service::kSetVariable, EFI_DEVICE_ERROR);
  ClickText(u"Ok");
  EXPECT_TRUE(Shows(u"Not all settings could be saved"));
  firmware.faults.Clear();
  ClickText(u"Ok");
  Press(SCAN_ESC);
  ClickText(u"Ok");
  EXPECT_THAT(OrderIn(kBootOrder), ElementsAre(3, 4, 1, 0x77, 2));
  EXPECT_EQ(ArrayFrom<uint16_t>(CachedBytes(var::kBootOrder)).front(), 3);
}

TEST_F(StartPagesTest, TheShellTileFallsBackOnADriveUnlessTheSetupIsForced) {
  FakeDisks disks;
  const DevicePath volume = PathOf({{kSataNode, {1, 0}}, PartitionNode(1)});
  ProvideFileSystem(disks.Add(volume));
  firmware.images.Add(
      ConcatDevicePaths(volume.view(), PathOf({FileNode(u"shell.efi")}).view()).view());
  EnterStartPage();
  for (const bool forced : {true, false}) {
    Engine().SetupForced = forced;
    ClickText(u"Shell");
    EXPECT_EQ(firmware.images.launches().size(), forced ? 0 : 1);
  }
  EXPECT_TRUE(MatchesFullRepaint());
  Press(SCAN_LEFT);
  EXPECT_EQ(FocusedText(), u"Exit");
}

TEST_F(StartPagesTest, ARowBootsWhatItNamesUnlessTheSetupIsForced) {
  for (const uint16_t number : {1, 2}) SetBootOption(number);
  SetOrder(kBootOrder, {2, 1});
  EnterStartPage();
  ClickText(u"Boot");
  SaveScreen("boot_page");

  Engine().SetupForced = true;
  ClickText(u"Boot0002");
  EXPECT_THAT(firmware.log.text(), testing::Not(testing::HasSubstr("Booting")));
  Engine().SetupForced = false;
  ClickText(u"Boot0002");
  EXPECT_THAT(firmware.log.text(), testing::HasSubstr("Booting Boot0002"));
  EXPECT_TRUE(Shows(u"BBS Menu"));
  EXPECT_TRUE(MatchesFullRepaint());
}

}  // namespace
}  // namespace orvo::test
