// The profile page with the reference board's module behind it, and the settings listing.

#include "core/engine/engine_state.h"
#include "core/strings/hii_strings.h"
#include "core/variables/variable_cache.h"
#include "platform/protocols/board_registers.h"
#include "platform/protocols/setup_services.h"
#include "platform/uefi/protocol.h"
#include "refboard/forms/board.forms.h"
#include "refboard/forms/publication.h"
#include "refboard/profile/user_profile.h"
#include "tests/host/setup_app/spoilt_profiles.h"
#include "tests/support/fake_drive.h"
#include "tests/support/setup_test.h"

namespace orvo::test {
namespace {

namespace offset = refboard::board_forms::offset;
namespace variable = refboard::board_forms::variable;

using ::testing::IsEmpty;

class ProfilesTest : public SetupTest {
 protected:
  void SetUp() override {
    SetupTest::SetUp();
    // The module must be in place before setup is entered. The call is virtual, so a derived
    // fixture can put another module behind the same page.
    StartModule();
    EnterSetup();
  }

  virtual void StartModule() { refboard::StartUserProfile(); }

  void OpenProfiles() { OpenForm(u"Tools", {u"ORVO User Profile"}); }

  void SaveAs(std::u16string_view name, uint32_t modifiers = 0) {
    // Without a modifier F2 saves a profile, and the page adds ".CMO" to the name. With either
    // Ctrl key it writes the listing of settings instead.
    KeyData key = Key(SCAN_F2);
    key.shift_state |= modifiers;
    Press(key);
    Type(name);
    Press(u'\r');
  }

  void Load(std::u16string_view name) {
    // The box with the result is still open on return; Tells reads and closes it.
    ClickText(name);
    ClickText(u"Yes");
  }

  // Reads the box, and closes it.
  bool Tells(std::u16string_view text) {
    const bool shown = Shows(text);
    ClickText(u"Ok");
    return shown;
  }

  static uint8_t& Cached(VariableIndex variable, size_t offset) {
    // This is a reference into the edited values themselves. Writing to it acts like an unsaved
    // edit, and reading it later shows what a load has put there.
    return Caches().edited[variable].bytes()[offset];
  }

  // The order of the two drives matters: the stick comes second and is the fs1 of the expected
  // paths. Only the stick has a USB node.
  FakeDrive disk{kPciNode};
  FakeDrive stick{kPciNode, kUsbNode};
};

TEST_F(ProfilesTest, AProfileBringsBackTheSettingsButNoPasswordOrTpmRequest) {
  uint8_t& alarm_hour = Cached(variable::kPower, offset::kPowerAlarmHour);
  uint8_t& logo = Cached(variable::kPasswords, offset::kPasswordsLogoMode);
  uint8_t& password = Cached(variable::kPasswords, offset::kPasswordsAdministrator);
  uint8_t& tpm_request = Cached(variable::kSetup, offset::kSetupTpmOperation);
  // The page lists profiles by their extension in either case, so quiet.cmo appears and note.txt
  // does not.
  stick.files = {{u"\\Old\\note.txt", {1}}, {u"\\Old\\quiet.cmo", {1}}};
  OpenProfiles();
  alarm_hour = logo = password = tpm_request = 5;
  ClickText(u"Old");
  EXPECT_TRUE(Shows(u"quiet.cmo"));
  EXPECT_FALSE(Shows(u"note.txt"));
  SaveAs(u"mine");
  EXPECT_TRUE(Tells(u"BIOS settings saved: fs1:\\Old\\mine.CMO"));
  SaveScreen("profile_page");

  alarm_hour = logo = password = tpm_request = 0;
  // The flag is cleared so that only the load can set it again.
  Engine().ValuesChanged = false;
  ClickText(u"mine.CMO");
  ClickText(u"No");
  EXPECT_EQ(alarm_hour, 0);
  Press(u'\r');
  ClickText(u"Yes");
  EXPECT_TRUE(Tells(u"loaded successfully"));
  // The logo mode and the password lie in the same variable, and one returns while the other does
  // not. Thus the exclusion works on single fields, not on whole variables; the TPM request in
  // kSetup is left at 0 in the same way.
  EXPECT_EQ((Bytes{alarm_hour, logo, password, tpm_request}), (Bytes{5, 5, 0, 0}));
  EXPECT_TRUE(Engine().ValuesChanged);

  Press(SCAN_ESC);
  ClickText(u"No");
  // Left goes from the files to the drives. Enter there lists the root, where mine.CMO is missing
  // because it was saved in \Old, the folder then open.
  Press(SCAN_LEFT);
  EXPECT_EQ(FocusedText(), u"fs1:\\");
  Press(u'\r');
  EXPECT_FALSE(Shows(u"mine.CMO"));
  Choose(u"Exit", SCAN_RIGHT);
  ClickText(u"Yes");
  EXPECT_EQ(FocusedText(), u"ORVO User Profile");
  EXPECT_TRUE(MatchesFullRepaint());
  EXPECT_EQ(stick.open_files, 0);
}

TEST_F(ProfilesTest, AProfileThatDoesNotFitIsRefusedWithItsReasonAndChangesNothing) {
  OpenProfiles();
  SaveAs(u"p");
  Press(u'\r');
  // A reference to the drive's own copy: assigning to it below replaces the file that the page
  // will read.
  Bytes& file = stick.files[u"\\p.CMO"];
  const Bytes good = file;
  for (const auto& [bytes, reason] : SpoiltProfiles(good)) {
    file = bytes;
    Load(u"p.CMO");
    EXPECT_TRUE(Tells(TextOf(reason))) << StringId(reason);
  }
  SaveAs(u"p");
  EXPECT_TRUE(Tells(u"saved successfully"));
  // Saving again must give the very same bytes. Had a refused load changed a setting that the
  // profile holds, they would differ.
  EXPECT_EQ(stick.files[u"\\p.CMO"], good);
}

TEST_F(ProfilesTest, AFileLargerThanAProfileIsNotRead) {
  OpenProfiles();
  SaveAs(u"p");
  Press(u'\r');
  // The drive claims 8 GiB for a small file. That is 2 to the power of 33, whose low 32 bits are
  // all zero, so a size cut to 32 bits would look like an empty file.
  stick.claimed_sizes[u"\\p.CMO"] = uint64_t{8} << 30;
  Load(u"p.CMO");
  EXPECT_TRUE(Tells(u"File has been damaged"));
  // The size has to be judged before memory is asked for; a buffer of the claimed size would show
  // up here.
  EXPECT_LT(firmware.pool.largest_request(), size_t{1} << 30);

  stick.claimed_sizes.clear();
  Load(u"p.CMO");
  EXPECT_TRUE(Tells(u"loaded successfully"));
}

// A module that loads any file and cannot save.
class LoadOnlyProfilesTest : public ProfilesTest {
 protected:
  void StartModule() override {
    refboard::HandleQuestion(refboard::board_forms::question::kUserProfile, Open);
  }

  static EFI_STATUS Open(EFI_BROWSER_ACTION action) {
    // The page opens only when the question is being changed; other browser actions are declined.
    if (action != EFI_BROWSER_ACTION_CHANGING) return EFI_UNSUPPORTED;
    return LocateProtocol<SetupServicesProtocol>()->LaunchUserProfilePage(Transfer);
  }

  static ProfileVerdict EFIAPI Transfer(ProfileTransfer transfer, size_t*, uint8_t** buffer) {
    // Any other transfer than a load counts as a save, even one that only asks for the size.
    if (transfer == ProfileTransfer::kLoad) return ProfileVerdict::kLoaded;
    ++saves;
    *buffer = nullptr;
    return ProfileVerdict::kDamaged;
  }

  static EFI_STATUS EFIAPI CannotTell(uint32_t, uint64_t*, uint64_t*, uint64_t*) {
    return EFI_UNSUPPORTED;
  }

  // Transfer is a plain callback without a context, so the count must be static. It outlives a
  // test, which therefore sets it to zero first.
  static inline size_t saves = 0;
};

TEST_F(LoadOnlyProfilesTest, AFileIsLoadedWithoutASaveToLearnItsSize) {
  saves = 0;
  stick.files[u"\\p.CMO"] = Bytes(100, 1);
  OpenProfiles();
  Load(u"p.CMO");
  EXPECT_TRUE(Tells(u"loaded successfully"));
  EXPECT_EQ(saves, 0);

  // Nor does a store that cannot tell its size refuse it.
  firmware.runtime.QueryVariableInfo = CannotTell;
  Load(u"p.CMO");
  EXPECT_TRUE(Tells(u"loaded successfully"));
}

TEST_F(ProfilesTest, AProfileSavedWithAnotherProcessorIsRefused) {
  CpuidResult& signature = firmware.hardware.cpuid_leaves[kExtendedSignatureLeaf];
  signature.eax = 0x00800F11;
  OpenProfiles();
  SaveAs(u"p");
  EXPECT_TRUE(Tells(u"saved successfully"));
  // The family is the sum of bits 8 to 11 and bits 20 to 27. The profile was saved with 0Fh + 08h
  // = 17h, and this value gives 0Fh + 0Ah = 19h. The last one, 0x00800F82, is 17h again with
  // another model and stepping, and is accepted.
  signature.eax = 0x00A20F10;
  Load(u"p.CMO");
  EXPECT_TRUE(Tells(u"this CPU family"));
  signature.eax = 0x00800F82;
  Load(u"p.CMO");
  EXPECT_TRUE(Tells(u"loaded successfully"));
}

TEST_F(ProfilesTest, NothingIsSavedUnderABadNameOrOnAFullDrive) {
  OpenProfiles();
  SaveAs(u"..\\up");
  SaveScreen("profile_bad_name");
  EXPECT_TRUE(Tells(u"not a file name"));
  // An empty name is followed by no box to close. That it wrote nothing is seen at the end, where
  // the drive is empty.
  SaveAs(u"");
  stick.capacity = 100;
  // Both kinds of file, profile and listing, fail on 100 bytes of space. Neither may leave a
  // partial file or an open handle behind.
  for (const uint32_t modifiers : {0U, EFI_LEFT_CONTROL_PRESSED}) {
    SaveAs(u"big", modifiers);
    EXPECT_TRUE(Tells(u"failed to save"));
  }
  EXPECT_THAT(stick.files, IsEmpty());
  EXPECT_EQ(stick.open_files, 0);
}

TEST_F(ProfilesTest, WithoutAUsbDriveThePageDoesNotOpen) {
  // The other drive still works but is not behind USB, so it does not suffice to open the page.
  stick.is_broken = true;
  OpenProfiles();
  EXPECT_TRUE(Tells(u"Unable to launch ORVO User Profile"));
  EXPECT_EQ(FocusedText(), u"ORVO User Profile");
}

TEST_F(ProfilesTest, TheListingHasTheUnsavedValuesOfTheQuestionsInSight) {
  OpenForm(u"Tools");
  GoTo(u"Asset Tag");
  // The percent sign checks that a value is written as it stands and not taken for a format. Enter
  // ends the edit, but nothing saves it.
  Type(u"100%s\r");
  Choose(u"ORVO User Profile", SCAN_UP);
  SaveAs(u"all", EFI_RIGHT_CONTROL_PRESSED);
  EXPECT_TRUE(Tells(u"fs1:\\all_setting.txt"));

  const std::u16string text = TextInField<char16_t>(stick.files[u"\\all_setting.txt"]);
  // The text starts with a byte order mark and the time. The last digit of the seconds is left
  // out, as the clock moves on during the test.
  EXPECT_TRUE(text.starts_with(u"\uFEFF[2024/03/15 12:30:0"));
  // The line break before the part ties the match to the start of a line, so a prompt is found
  // whatever its value, but not in the middle of another line.
  const auto has = [&text](std::u16string part) { return text.find(u"\r\n" + part) != text.npos; };
  EXPECT_TRUE(has(u"Asset Tag [100%s]\r\n"));
  EXPECT_TRUE(has(u"Overclock Tuner [Auto]\r\n"));
  EXPECT_TRUE(has(u"POST Delay Time [10]\r\n"));
  for (const char16_t* absent : {u"USB During Fast Boot", u"Boot Option", u"Administrator"}) {
    EXPECT_FALSE(has(absent)) << testing::PrintToString(absent);
  }
}

}  // namespace
}  // namespace orvo::test
