/*
 * Follows an update over the Internet from the question whether to enable the network, through the
 * choice of a connection, to an image that is checked, copied to a USB drive and flashed. The
 * fixture sets the variable that makes the setup open its update utility, and the tests then
 * change the stored settings underneath it. The fake firmware records writes, and the record is
 * cleared after such a change, so that what remains was written by the setup. For the downloads a
 * fake network serves an index and an archive, and a fake drive and flash show where the image
 * went.
 */
#include "core/strings/text_tools.h"
#include "platform/protocols/boot_flow.h"
#include "platform/protocols/network_stack_variable.h"
#include "platform/protocols/setup_variable.h"
#include "tests/host/setup_app/update_server.h"
#include "tests/host/update/update_rig.h"
#include "tests/support/fake_drive.h"
#include "tests/support/fake_network.h"
#include "tests/support/setup_test.h"

namespace orvo::test {
namespace {

constexpr std::u16string_view kQuestion = u"enables the network-related items";
constexpr std::u16string_view kNotEnabled = u"could not be enabled";
constexpr std::u16string_view kTypePanel = u"Please select the Internet connection type.";

class InternetUpdateTest : public SetupTest {
 protected:
  // The variable has to be set before the setup starts, as it decides what opens. ESC then leads
  // to the page with the Internet choice.
  void OpenUtility() {
    variables.Set(kEnterVyUpdate, kStoredBootOnly, uint8_t{1});
    EnterSetup();
    Press(SCAN_ESC);
  }

  void ChooseInternet() { ClickText(u"Internet (Offline)"); }

  void ChooseType(std::u16string_view type) {
    ChooseInternet();
    ClickText(type);
    ClickText(u"Next");
  }

  // Replaces the settings while the utility is open, keeping their attributes. Clearing the record
  // last lets the tests count the setup's writes alone.
  void StoreSettings(uint8_t stack, CsmMode csm, OptionRomPolicy network_rom) {
    SetupVariable setup = *variables.Get<SetupVariable>(kSetupVariable);
    setup.csm_state = csm;
    setup.csm_network = network_rom;
    variables.Set(kSetupVariable, variables.Attributes(kSetupVariable), setup);
    variables.Set(kNetworkStackVariable, variables.Attributes(kNetworkStackVariable),
                  NetworkStackVariable{stack, {7}});
    variables.ClearWrites();
  }

  FakeVariables& variables = firmware.variables;
};

TEST_F(InternetUpdateTest, TheStackIsEnabledOnlyWhenItIsOffAndTheUserAgrees) {
  // The question comes up if the stack is off, or if CSM is on with a network ROM that is not
  // UEFI. With CSM disabled the ROM policy does not matter, which is why the second case does not
  // ask.
  const struct {
    uint8_t stack;
    CsmMode csm;
    OptionRomPolicy network_rom;
    bool asks;
  } cases[] = {{1, CsmMode::kEnabled, OptionRomPolicy::kUefi, false},
               {1, CsmMode::kDisabled, OptionRomPolicy::kLegacy, false},
               {1, CsmMode::kEnabled, OptionRomPolicy::kLegacy, true},
               {0, CsmMode::kDisabled, OptionRomPolicy::kIgnore, true}};
  OpenUtility();
  for (const auto& [stack, csm, network_rom, asks] : cases) {
    StoreSettings(stack, csm, network_rom);
    ChooseInternet();
    EXPECT_TRUE(Shows(asks ? kQuestion : kTypePanel));
    Press(SCAN_ESC);
    EXPECT_FALSE(Shows(kTypePanel));
    // Neither panel may write anything when it is left with ESC.
    EXPECT_TRUE(variables.writes().empty());
  }

  // A variable cannot change its attributes while it exists, so it is removed first. Enabling must
  // then set the first byte to 1 and leave both the other eight bytes and the new attributes
  // alone.
  variables.Remove(kNetworkStackVariable);
  variables.Set(kNetworkStackVariable, kStoredRuntime, Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8});
  ChooseInternet();
  Press(u'\r');
  EXPECT_TRUE(WasReset());
  EXPECT_EQ(variables.Value(kNetworkStackVariable), (Bytes{1, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(variables.Attributes(kNetworkStackVariable), kStoredRuntime);
  EXPECT_EQ(variables.Get<SetupVariable>(kSetupVariable)->csm_network, OptionRomPolicy::kUefi);
  // The same value that OpenUtility stores, so the utility opens again after the reset.
  EXPECT_EQ(variables.Value(kEnterVyUpdate), Bytes{1});
}

TEST_F(InternetUpdateTest, SettingsThatCannotBeReadOrWrittenCauseNoReset) {
  OpenUtility();
  // After the notice the setup goes on as before, with no reset and no choice of a connection, and
  // with neither the stack nor the flag for the utility written.
  const auto expect_failure = [this] {
    EXPECT_TRUE(Shows(kNotEnabled));
    Press(u'\r');
    EXPECT_FALSE(WasReset() || Shows(kTypePanel));
    EXPECT_EQ(variables.WritesTo(kNetworkStackVariable) + variables.WritesTo(kEnterVyUpdate), 0u);
  };
  // The first failure hits the first write. With the second, the setup variable has been written
  // already and must be put back, or the ROM policy would change without the stack.
  for (const size_t nth : {1, 2}) {
    StoreSettings(0, CsmMode::kEnabled, OptionRomPolicy::kLegacy);
    const Bytes setup = variables.Value(kSetupVariable);
    ChooseInternet();
    firmware.faults.FailNth(Service::kSetVariable, nth, EFI_DEVICE_ERROR);
    Press(u'\r');
    expect_failure();
    EXPECT_EQ(variables.Value(kSetupVariable), setup) << "both or neither";
  }
  for (const VariableName& variable : {kNetworkStackVariable, kSetupVariable}) {
    const Bytes whole = variables.Value(variable);
    // One byte too few makes the variable unreadable as its type, so the failure is shown at once,
    // without the question. The whole value is put back for the next round.
    variables.Set(variable, variables.Attributes(variable), Bytes(whole.size() - 1));
    variables.ClearWrites();
    ChooseInternet();
    expect_failure();
    EXPECT_TRUE(variables.writes().empty());
    variables.Set(variable, variables.Attributes(variable), whole);
  }
}

TEST_F(InternetUpdateTest, ATypeTakesTwoPressesAndThePasswordIsNeitherShownNorKept) {
  OpenUtility();
  ChooseInternet();
  // Next without a chosen type must do nothing, and the first click on a type merely chooses it.
  // The Enter further down is the second press on PPPoE and opens its page.
  ClickText(u"Next");
  ClickText(u"DHCP");
  ClickText(u"PPPoE");
  ASSERT_TRUE(Shows(kTypePanel));
  SaveScreen("internet_type");
  Press(u'\r');
  // The first Enter takes the name and moves on to the password, whose eight characters appear as
  // eight stars.
  Type(u"someone@provider\rse+cr-3t");
  EXPECT_EQ(FocusedText(), u"********");
  SaveScreen("internet_pppoe");
  Press(u'\r');
  EXPECT_EQ(FocusedText(), u"OK");
  Press(u'\r');
  EXPECT_TRUE(Shows(u"Connection Failed."));
  SaveScreen("internet_result");
  EXPECT_TRUE(MatchesFullRepaint());

  // The result's OK leads back to the types, none of them chosen.
  Press(u'\r');
  EXPECT_FALSE(Shows(u"Connection Failed."));
  EXPECT_EQ(FocusedText(), u"DHCP");
  ClickText(u"Next");
  ASSERT_TRUE(Shows(kTypePanel));
  ClickText(u"PPPoE");
  ClickText(u"Next");
  // Coming back to the page finds both fields empty, the name included.
  EXPECT_FALSE(Shows(u"someone") || Shows(u"***"));
  ClickText(u"Back");
  EXPECT_EQ(FocusedText(), u"DHCP");
  ClickText(u"Next");
  EXPECT_TRUE(Shows(kTypePanel));
}

TEST_F(InternetUpdateTest, AddressesAreCheckedAndKeptForTheNextTry) {
  OpenUtility();
  ChooseType(u"Fixed IP");
  // The first octet goes up to 223. A refused 224 leaves the field at 0.
  Type(u"224\r");
  EXPECT_TRUE(Shows(u"Invalid Input Range"));
  Press(u'\r');
  EXPECT_EQ(FocusedText(), u"0");
  Type(u"223\t168\t200\t9\t255\t254");
  SaveScreen("internet_fixed");
  ClickText(u"OK");
  EXPECT_TRUE(Shows(u"Connection Failed."));

  Press(u'\r');
  ClickText(u"Fixed IP");
  ClickText(u"Next");
  // Unlike the PPPoE fields, these survive the failed try. The seventh octet was never typed and
  // reads 0.
  for (const char16_t* octet : {u"223", u"168", u"200", u"9", u"255", u"254", u"0"}) {
    EXPECT_EQ(FocusedText(), octet);
    Press(u'\t');
  }
}

// The parts outlive every test, so that the link can still go down at its end.
class DownloadTest : public InternetUpdateTest {
 protected:
  DownloadTest() { network.on_query = AnswerQuery; }

  void Download(const Bytes& image) {
    // The first connection gets the index, whose 9999 counts as newer than the running version,
    // and the second gets the archive. Once the link is up the utility skips the choice of a type,
    // so the way in depends on whether an earlier download has connected.
    network.segments = {ResponseOf(IndexOf("9999")), ResponseOf(ArchiveOf(image))};
    if (Shows(u"Internet (Online)")) {
      ClickText(u"Internet (Online)");
    } else {
      ChooseType(u"DHCP");
    }
    ClickText(u"OK");
  }

  FakeNetwork network;
  UpdateRig rig;
  FakeDrive stick{{kAcpiNode, kPciNode, kUsbNode}};
};

// The download reaches the stick only after the checks that the image's driver has to pass first.
TEST_F(DownloadTest, OnlyAnAdmittedDownloadReachesADriveAndNeverOverAnotherFile) {
  const std::u16string copy = AsciiToUnicodeString(kImageName) + u".CAP";
  OpenUtility();

  // The right size with the wrong contents: the image is refused before anything is written to the
  // stick.
  Download(Bytes(rig.file.size(), 'x'));
  EXPECT_TRUE(Shows(u"Selected file is not a UEFI BIOS!"));
  ClickText(u"Ok");
  EXPECT_TRUE(stick.files.empty());

  // A copy that the update made may be replaced by the next.
  const Bytes longer =
      CapsuleOf(Joined({UpdaterVolume({SectionOf(EFI_SECTION_PE32, rig.program)}), Bytes(8)}));
  // Both go under the same name, and the second is longer than the first, so the copy has to be
  // replaced as a whole.
  for (const Bytes* image : {&rig.file, &longer}) {
    Download(*image);
    ASSERT_TRUE(Shows(u"Do you really want to update BIOS?"));
    EXPECT_EQ(stick.files[copy], *image);
    ClickText(u"No");
  }

  // Anything else stays, and the image is flashed all the same.
  FakeDrive other{{kAcpiNode, kPciNode, kUsbNode}};
  // The second drive holds four bytes of the user's under the name of the copy. They must survive,
  // while the stick still gets its new copy and the notice tells of the drive that did not.
  other.files[copy] = {'u', 's', 'e', 'r'};
  Download(rig.file);
  EXPECT_TRUE(Shows(u"The downloaded file could not be saved to the USB drive."));
  ClickText(u"Ok");
  ClickText(u"Yes");
  ASSERT_EQ(rig.carried.flashed.size(), 1u);
  EXPECT_TRUE(
      SameBytes({static_cast<const uint8_t*>(rig.carried.flashed[0]), rig.file.size()}, rig.file));
  EXPECT_EQ(stick.files[copy], rig.file);
  EXPECT_EQ(other.files[copy], Bytes({'u', 's', 'e', 'r'}));
}

}  // namespace
}  // namespace orvo::test
