/*
 * Drives the update page as a user would, with clicks and keys on fake firmware, and checks what
 * it shows, what gets flashed and when the machine resets. The fixture puts an update file on a
 * stick and a flash driver on the platform before a test body runs. A test then sets variables,
 * the boot mode or the behaviour of the fakes, enters setup, and follows the boxes on the screen.
 * Callbacks on the fakes run in the middle of a flash or a read, so a test can look at or disturb
 * work in progress.
 */
#include "core/strings/text_tools.h"
#include "platform/protocols/board_item_control.h"
#include "platform/protocols/boot_flow.h"
#include "platform/protocols/setup_variable.h"
#include "platform/uefi/byte_writer.h"
#include "platform/uefi/event.h"
#include "platform/uefi/hob.h"
#include "tests/host/update/update_rig.h"
#include "tests/support/fake_drive.h"
#include "tests/support/setup_test.h"
#include "toolkit/theme.h"

namespace orvo::test {
namespace {

// One row of pixels across the progress bar, so the accent pixels counted in it give the bar's
// filled width.
constexpr Rect kBarRow{100, 650, 870, 651};
constexpr Point kExitButton{945, 731};

class UpdatePageTest : public SetupTest {
 protected:
  UpdatePageTest() {
    stick.files[u"\\BIOS\\new.CAP"] = rig.file;
    firmware.variables.Set(kBoardItemControlVariable, kStoredBootOnly, BoardItemControl{});
    SetTpmSupport(0);
  }

  // Reads the variable back and changes one field, so the other settings keep their values. The
  // variable must already exist.
  void SetTpmSupport(uint8_t value) {
    SetupVariable setup = *ReadVariable<SetupVariable>(kSetupVariable);
    setup.tpm_support = value;
    firmware.variables.Set(kSetupVariable, kStoredRuntime, setup);
  }

  // Must run before EnterSetup, and once in a test: a second call would append behind the end
  // marker, where a walk of the list stops. The capsule entry holds an address, so the capsule's
  // bytes must stay alive.
  void SetBootMode(EFI_BOOT_MODE mode, ByteView capsule = {}) {
    hobs_.Write(EFI_HOB_HANDOFF_INFO_TABLE{{EFI_HOB_TYPE_HANDOFF, 56}, 9, mode});
    hobs_.Write(EFI_HOB_UEFI_CAPSULE{{EFI_HOB_TYPE_UEFI_CAPSULE, 24},
                                     reinterpret_cast<uintptr_t>(capsule.data()),
                                     capsule.size()});
    hobs_.Write(EFI_HOB_GENERIC_HEADER{EFI_HOB_TYPE_END_OF_HOB_LIST, 8});
    Boot().InstallConfigurationTable(&EFI_HOB_GENERIC_HEADER::kGuid,
                                     const_cast<uint8_t*>(hobs_.bytes().data()));
  }

  void OpenUtility() {
    EnterSetup();
    OpenForm(u"Tools", {u"ORVO DE Vavur"});
  }

  // A failed assertion returns from this helper alone and the test goes on, so the message names a
  // screen saved at that moment.
  void Answer(std::u16string_view question, std::u16string_view button) {
    ASSERT_TRUE(Shows(question)) << ToUtf8(question) << "; see " << SaveScreen("failure");
    ClickText(button);
  }

  void ReadImage() {
    // The folder may still be open from an earlier read, so it is opened only when the file is not
    // in view.
    if (!Shows(u"new.CAP")) ClickText(u"<DIR>");
    ClickText(u"new.CAP");
    Answer(u"Do you want to read this file?", u"Yes");
  }

  FakeDrive stick{{kPciNode, kUsbNode}};
  UpdateRig rig;

 private:
  // Kept in the fixture because the installed table points into these bytes.
  ByteWriter hobs_;
};

TEST_F(UpdatePageTest, AFlashOnlyPaintsItsBarAndResetsByItself) {
  std::vector<size_t> widths;
  size_t keys_read = 0;
  size_t paints = 0;
  rig.carried.on_work = [&](uint32_t done) {
    if (done == 1) {
      // A key is waiting from the first step on, yet the count of key reads must not move until
      // the flash is done.
      firmware.keyboard.Press(Key(u'\r'));
      keys_read = firmware.faults.calls(Service::kReadKey);
      paints = firmware.faults.calls(Service::kBlt);
    } else if (done == rig.carried.kWork) {
      keys_read = firmware.faults.calls(Service::kReadKey) - keys_read;
      paints = firmware.faults.calls(Service::kBlt) - paints;
    }
    // A counter that runs wild moves nothing.
    if (done > 2001 && done <= 3001) rig.carried.remaining = rig.carried.kWork + 1;
    if (done % 1000 == 1) widths.push_back(CountPixels(kBarRow, theme::kAccent));
    if (done == 2001) test::SaveScreen("update_flashing");
    return true;
  };
  OpenUtility();
  ReadImage();
  EXPECT_TRUE(Shows(u"Model: TEST BOARD\n  Ver. 4207\n  Date: 12/07/2018"));
  SaveScreen("update_question");
  Answer(u"Do you really want to update BIOS?", u"Yes");

  // Samples come at steps 1, 1001, 2001, 3001 and 4001. The fourth repeats 307 because the
  // remaining count was larger than the whole from step 2002 to 3001; the fifth has caught up.
  EXPECT_THAT(widths, testing::ElementsAre(0, 153, 307, 307, 614));
  EXPECT_EQ(keys_read, 0);
  // The flash takes more than 4000 steps, so this bound rules out a paint at each step.
  EXPECT_LE(paints, 100);
  EXPECT_EQ(rig.carried.flashed, rig.carried.validated);
  EXPECT_TRUE(Shows(u"File Path: fs0:\\BIOS\\TEST BOARD-ORVO-4207.CAP"));
  while (IsRunning() && !Shows(u"Update successfully!")) Turn();
  const uint64_t shown_at = firmware.events.now();
  Press(SCAN_F12);  // The reset would cut the writing short.
  EXPECT_FALSE(Shows(u"Please select the USB flash drive"));
  while (IsRunning()) Turn();
  EXPECT_TRUE(WasReset());
  EXPECT_NEAR(firmware.events.now() - shown_at, Seconds(5), Milliseconds(500));
}

TEST_F(UpdatePageTest, ThePlatformHasItsDriverBackAfterANoAndAfterAFailedFlash) {
  OpenUtility();
  ReadImage();
  Answer(u"Do you really want to update BIOS?", u"No");
  EXPECT_TRUE(rig.IsAsAtFirst());

  // A false return makes the flash fail, here at step 100. The ESC pressed at step 10 must not
  // close the page afterwards.
  rig.carried.on_work = [this](uint32_t done) {
    if (done == 10) firmware.keyboard.Press(Key(SCAN_ESC));
    return done < 100;
  };
  ReadImage();
  Answer(u"Do you really want to update BIOS?", u"Yes");
  // Checked while the failure box is still up, so the driver must be back before the user answers.
  EXPECT_TRUE(rig.IsAsAtFirst());
  Answer(u"Worn out", u"Ok");
  EXPECT_FALSE(Shows(u"Processing"));
  EXPECT_TRUE(Shows(u"[ESC] Exit"));

  stick.longest_read = rig.file.size() - 1;
  ReadImage();
  Answer(u"Reading failed!", u"Ok");
  stick.is_broken = true;
  ReadImage();
  EXPECT_FALSE(Shows(u"VyFlash"));
  // One start is from the flash declined with No and one from the flash that failed. The driver
  // starts before the question is asked, and a failed read never gets that far.
  EXPECT_EQ(rig.starts, 2);
  EXPECT_TRUE(rig.carried.flashed.empty());
}

// The part is half written, so the box must not leave a user thinking that the BIOS is updated, or
// that it will start; and no reset may come by itself.
TEST_F(UpdatePageTest, AFlashThatFailsHalfWaySaysTheBiosIsNotUpdated) {
  OpenUtility();
  // The last reason equals the text of a success, so the page must go by the outcome and not by
  // the words.
  for (const char* reason : {"Sector 2500 failed", "", "Update successfully!"}) {
    SCOPED_TRACE(reason);
    rig.carried.info.failure = reason;
    rig.carried.on_work = [](uint32_t done) { return done < 2500; };
    ReadImage();
    Answer(u"Do you really want to update BIOS?", u"Yes");
    ASSERT_TRUE(Shows(u"BIOS update failed!"));
    EXPECT_TRUE(Shows(u"Updating failed!"));
    EXPECT_TRUE(Shows(AsciiToUnicodeString(reason)));
    EXPECT_TRUE(Shows(u"The BIOS on the board is now incomplete"));
    SaveScreen("update_failed");
    // One wait has the box open and the other comes after it is closed, so a reset timed from
    // either would show.
    Wait(60'000);
    ClickText(u"Ok");
    Wait(60'000);
    EXPECT_FALSE(WasReset());
    EXPECT_TRUE(Shows(u"[ESC] Exit"));
  }
}

TEST_F(UpdatePageTest, AReadShowsItsProgressAndAStickPulledMeanwhileLeavesTheList) {
  stick.files[u"\\BIOS\\big.CAP"] = Bytes(3 << 20, 0xFF);
  OpenUtility();
  ClickText(u"<DIR>");
  std::vector<bool> shown;
  stick.on_read = [&] {
    shown.push_back(Shows(u"Reading the file..."));
    if (shown.size() == 2) SaveScreen("reading_image");
  };
  ClickText(u"big.CAP");
  Answer(u"Do you want to read this file?", u"Yes");
  // The 3 MiB file comes in three reads, and the notice must be on the screen at each.
  EXPECT_EQ(shown, std::vector<bool>(3, true));
  Answer(u"Selected file is not a UEFI BIOS!", u"Ok");
  EXPECT_FALSE(Shows(u"Reading the file..."));

  shown.clear();
  stick.on_read = [&] {
    shown.push_back(true);
    if (shown.size() == 2) stick.Unplug();
  };
  ClickText(u"big.CAP");
  Answer(u"Do you want to read this file?", u"Yes");
  Answer(u"Reading failed!", u"Ok");
  SaveScreen("stick_pulled");
  EXPECT_FALSE(Shows(u"big.CAP"));
  EXPECT_FALSE(Shows(u"fs0:\\ ["));
  EXPECT_EQ(FocusedText(), u"Exit");
}

TEST_F(UpdatePageTest, AFileLargerThanAnyImageIsNotRead) {
  OpenUtility();
  stick.claimed_sizes[u"\\BIOS\\new.CAP"] = uint64_t{8} << 30;
  ReadImage();
  Answer(u"Selected file is not a UEFI BIOS!", u"Ok");
  // The claimed size is 8 GiB. No request of 1 GiB or more means that the size was refused before
  // a buffer was made for it.
  EXPECT_LT(firmware.pool.largest_request(), size_t{1} << 30);
  EXPECT_EQ(rig.starts, 0);

  stick.claimed_sizes.clear();
  ReadImage();
  Answer(u"Do you really want to update BIOS?", u"No");
}

TEST_F(UpdatePageTest, WithATpmTheNoticeComesFirstAndLeavingReturnsToTheRow) {
  SetTpmSupport(1);
  OpenUtility();
  ClickText(u"<DIR>");
  ClickText(u"new.CAP");
  Answer(u"Important Notice!!!", u"No");
  EXPECT_FALSE(Shows(u"Do you want to read this file?"));

  Press(SCAN_ESC);
  Answer(u"Do you want to leave DE Vavur 3?", u"No");
  Click(kExitButton);
  Answer(u"Do you want to leave DE Vavur 3?", u"Yes");
  EXPECT_TRUE(FocusedText().starts_with(u"ORVO DE Vavur"));
}

TEST_F(UpdatePageTest, TheVariableOpensItOnceAndAMethodTakesTwoPresses) {
  firmware.variables.Set(kEnterVyUpdate, kStoredBootOnly, uint8_t{1});
  firmware.variables.Set(kBoardItemControlVariable, kStoredBootOnly,
                         BoardItemControl{.internet_update = 1});
  EnterSetup();
  // Cleared by the time setup has been entered, so the next entry does not open the page again.
  EXPECT_EQ(ReadVariable<uint8_t>(kEnterVyUpdate), 0);

  ClickText(u"Next");
  ClickText(u"via Storage");
  SaveScreen("update_method");
  // The click only brings the focus to the method; the Enter after it goes on to the drives.
  EXPECT_TRUE(FocusedText().starts_with(u"via Storage"));
  Press(u'\r');
  EXPECT_EQ(FocusedText(), u"fs0:\\ [64 MB]");
  Press(u'\r');
  Press(u'\r');
  SaveScreen("update_page");
  EXPECT_TRUE(Shows(u"new.CAP"));
  EXPECT_TRUE(Shows(u"Internet (Offline)"));
}

TEST_F(UpdatePageTest, TheKeysGoRoundThePageAndPastAnEmptyFolder) {
  const FakeDrive empty;
  OpenUtility();
  // Names the part of the page in focus by its text: the drives start with fs0, the files end with
  // BIOS, and Exit stands for itself.
  const auto focus_after = [this](const KeyData& key) {
    Press(key);
    const std::string text = ToUtf8(FocusedText());
    return text.starts_with("fs0") ? "drives" : text.ends_with("BIOS") ? "files" : text;
  };
  for (const char* expected : {"files", "Exit", "drives"}) {
    EXPECT_EQ(focus_after(Key(u'\t')), expected);
  }
  EXPECT_EQ(focus_after(Key(u'\r')), "files");
  EXPECT_EQ(focus_after(Key(SCAN_RIGHT)), "Exit");
  EXPECT_EQ(focus_after(Key(SCAN_LEFT)), "files");
  EXPECT_EQ(focus_after(Key(SCAN_LEFT)), "drives");

  Press(SCAN_DOWN);
  // The second drive is empty, so Enter leaves the focus on the drives, and Tab then goes past the
  // files to Exit.
  EXPECT_EQ(focus_after(Key(u'\r')), "drives");
  EXPECT_TRUE(Shows(u"File Path: fs1:"));
  EXPECT_EQ(focus_after(Key(u'\t')), "Exit");
  EXPECT_EQ(focus_after(Key(u'\t')), "drives");
  Press(SCAN_UP);
  EXPECT_EQ(focus_after(Key(u'\r')), "files");
}

TEST_F(UpdatePageTest, ARefusedCapsuleLeavesThePageWithoutANoticeAndLeavingThatResets) {
  SetTpmSupport(1);
  SetBootMode(BOOT_ON_FLASH_UPDATE, rig.file);
  // The resident driver refuses before the file's own driver is started, so nothing is written and
  // a notice of an incomplete BIOS would be false.
  rig.resident.accepts = false;
  EnterSetup();
  EXPECT_FALSE(Shows(u"The BIOS on the board is now incomplete"));
  Answer(u"Update failed!", u"Ok");
  ReadImage();
  Answer(u"Selected file is not a proper BIOS!", u"Ok");
  EXPECT_EQ(rig.starts, 0);

  // Leaving resets here, whereas a page opened from Tools goes back to its row.
  Press(SCAN_ESC);
  Press(u'\r');
  EXPECT_TRUE(WasReset());
}

TEST_F(UpdatePageTest, ACapsuleWhoseFlashFailsHalfWaySaysTheBiosIsIncomplete) {
  SetBootMode(BOOT_ON_FLASH_UPDATE, rig.file);
  // The resident driver accepts this time and the flash stops at step 2500, so the failure box
  // must come with the notice.
  rig.carried.on_work = [](uint32_t done) { return done < 2500; };
  EnterSetup();
  EXPECT_TRUE(Shows(u"The BIOS on the board is now incomplete"));
  Answer(u"Update failed!", u"Ok");
  EXPECT_FALSE(WasReset());
  EXPECT_TRUE(Shows(u"[ESC] Exit"));
}

TEST_F(UpdatePageTest, ARecoveryBootWithoutADriveIgnoresACapsuleAndCanBeLeft) {
  SetBootMode(BOOT_IN_RECOVERY_MODE, rig.file);
  firmware.protocols.Withhold(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid);
  EnterSetup();
  EXPECT_TRUE(rig.resident.validated.empty());
  for (const ScanCode key : {SCAN_F1, SCAN_F3, SCAN_F5, SCAN_F6, SCAN_F7, SCAN_F9, SCAN_F10}) {
    Press(key);
  }
  Press(SCAN_ESC);
  ASSERT_TRUE(Shows(u"Do you want to leave DE Vavur 3?"));
  Press(u'\r');
  EXPECT_TRUE(WasReset());
}

}  // namespace
}  // namespace orvo::test
