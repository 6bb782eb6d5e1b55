// Entering the graphical setup, and leaving it.

#include <random>

#include "core/engine/engine_state.h"
#include "core/passwords/password_checks.h"
#include "core/passwords/password_encoding.h"
#include "core/setup_data/engine_tables.h"
#include "core/variables/variable_storage.h"
#include "platform/protocols/boot_flow.h"
#include "platform/protocols/password_record.h"
#include "platform/uefi/hob.h"
#include "setup_app/session/session.h"
#include "setup_app/tree/session_state.h"
#include "tests/support/boot_devices.h"
#include "tests/support/forms/sample_driver.h"
#include "tests/support/setup_test.h"

namespace orvo::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class SessionTest : public SetupTest {
 protected:
  void EnterBootMenu() {
    for (const uint16_t number : {1, 2}) SetBootOption(number);
    StartDriver();
    Engine().PostState = PostState::kBootMenu;
    Engine().EnterSetupRequested = true;
    EnterSetup();
  }

  void SetAdministratorPassword() {
    StartDriver();
    Buffer record = ReadVariableByIndex(var::kPasswords);
    const MutableBytes field(record.data() + offsetof(PasswordRecord, administrator),
                             sizeof(PasswordRecord::administrator));
    CopyBytes(field, DuplicateEncodedPassword(u"secret", field.size()).view());
    WriteVariableByIndex(var::kPasswords, record.view());
  }

  void EnterAndGivePassword() {
    EnterThrough(EnterGraphicalSetup);
    Wait(200);
    EXPECT_TRUE(firmware.console.Shows("Enter Password"));
    EXPECT_THAT(Texts(), testing::IsEmpty());
    firmware.keyboard.Type(u"secret\r");
    Wait(500);
  }

  void LeaveWithoutSaving() {
    Press(SCAN_ESC);
    ClickText(u"Ok");
  }
};

TEST_F(SessionTest, ItEndsWithTheErrorWhenTheFormsCannotBeRead) {
  StartDriver();
  firmware.faults.FailNext(Service::kRegisterPackageNotify, EFI_DEVICE_ERROR);
  EnterSetup();
  EXPECT_EQ(result(), EFI_DEVICE_ERROR);
  EXPECT_FALSE(Engine().InSetup);

  EnterSetup();
  EXPECT_TRUE(Shows(u"BIOS Information"));
}

TEST_F(SessionTest, AVariableThatCannotBeReadIsLeftOutOfTheSetupAndItsSave) {
  StartDriver();
  const VariableName setup = GetVariableByIndex(var::kSetup)->Name();
  const Bytes stored = firmware.variables.Value(setup);
  ASSERT_FALSE(stored.empty());
  firmware.variables.Break(setup);
  EnterSetup();
  EXPECT_TRUE(Shows(u"BIOS Information"));
  firmware.variables.ClearWrites();
  // Nor can its questions change it.
  OpenForm(u"Boot");
  // Greyed, so that the focus passes them by; the links beside them still lead on.
  EXPECT_EQ(FocusedText(), u"Boot Configuration");
  ClickText(u"Fast Boot");
  Press(SCAN_F10);
  Press(u'\r');
  EXPECT_FALSE(IsRunning());
  EXPECT_EQ(firmware.variables.WritesTo(setup), 0);
  EXPECT_EQ(firmware.variables.Value(setup), stored);
}

TEST_F(SessionTest, NothingIsShownBeforeThePasswordWhichIsAskedOnce) {
  SetAdministratorPassword();
  EnterAndGivePassword();
  LeaveWithoutSaving();
  EXPECT_EQ(result(), EFI_SUCCESS);

  EnterSetup();
  EXPECT_TRUE(Shows(u"BIOS Information"));
}

TEST_F(SessionTest, NoShortcutTakesAUserPastTheForms) {
  StartDriver();
  SetSystemAccess(Access::kUser);
  EnterSetup();
  for (const ScanCode key : {SCAN_F4, SCAN_F5, SCAN_F6, SCAN_F7}) {
    Press(key);
    EXPECT_TRUE(IsAdvancedModeShown()) << key;
  }
}

class UpdateBootTest : public SessionTest, public testing::WithParamInterface<EFI_BOOT_MODE> {};

TEST_P(UpdateBootTest, ThePasswordComesBeforeTheUpdatePage) {
  ByteWriter hobs;
  hobs.Write(EFI_HOB_HANDOFF_INFO_TABLE{{EFI_HOB_TYPE_HANDOFF, 56}, 9, GetParam()});
  hobs.Write(EFI_HOB_GENERIC_HEADER{EFI_HOB_TYPE_END_OF_HOB_LIST, 8});
  Boot().InstallConfigurationTable(&EFI_HOB_GENERIC_HEADER::kGuid,
                                   const_cast<uint8_t*>(hobs.bytes().data()));
  const uint8_t requested = GetParam() == BOOT_WITH_FULL_CONFIGURATION;
  firmware.variables.Set(kEnterVyUpdate, kStoredBootOnly, requested);
  SetAdministratorPassword();
  EnterAndGivePassword();
  EXPECT_TRUE(Shows(u"DE Vavur"));
}

INSTANTIATE_TEST_SUITE_P(, UpdateBootTest,
                         testing::Values(BOOT_ON_FLASH_UPDATE, BOOT_IN_RECOVERY_MODE,
                                         BOOT_WITH_FULL_CONFIGURATION));

TEST_F(SessionTest, EscInTheBootMenuLeavesTheBootToTheOrder) {
  EnterBootMenu();
  Press(SCAN_ESC);
  EXPECT_EQ(result(), EFI_SUCCESS);
  EXPECT_FALSE(Engine().EnterSetupRequested);
  EXPECT_THAT(firmware.log.text(), Not(HasSubstr("Booting")));
}

TEST_F(SessionTest, TheBootMenusLastRowEntersTheSetup) {
  EnterBootMenu();
  ClickText(u"Enter Setup");
  EXPECT_TRUE(Shows(u"BIOS Information"));
  LeaveWithoutSaving();
  EXPECT_FALSE(Engine().EnterSetupRequested);
  EXPECT_THAT(firmware.log.text(), Not(HasSubstr("Booting")));
}

TEST_F(SessionTest, ABoardThatWantsItsPowerCycledIsResetThroughItsPort) {
  uint64_t& port = firmware.hardware.registers[{RegisterSpace::kPort, 0xCF9}];
  port = 0x08;
  EnterSetup();
  OpenForm(u"Exit", {u"Discard Changes & Reset"});
  ClickText(u"Ok");
  EXPECT_EQ(port, 0x0E);
  EXPECT_FALSE(WasReset());
}

// The sanitizers judge this one: any handler may take away the page that called it.
TEST_F(SessionTest, RandomKeysAndClicksLeaveItSound) {
  constexpr KeyData kKeys[] = {Key(SCAN_UP),   Key(SCAN_DOWN),  Key(SCAN_DOWN), Key(SCAN_DOWN),
                               Key(SCAN_LEFT), Key(SCAN_RIGHT), Key(SCAN_END),  Key(SCAN_ESC),
                               Key(SCAN_F2),   Key(SCAN_F5),    Key(SCAN_F10),  Key(u'\r'),
                               Key(u'\r'),     Key(u'\r'),      Key(u'\t'),     Key(u'+'),
                               Key(u'7'),      Key(u'\b')};
  SampleDriver driver;
  driver.Start();
  for (const uint16_t number : {1, 2, 3}) SetBootOption(number);
  std::minstd_rand random(1);
  for (int step = 0; step < 1500; ++step) {
    if (!IsRunning()) {
      Engine().DefaultsLoadedFlag = false;
      EnterSetup();
    }
    if (random() % 4 == 0) {
      pointer.Report({static_cast<int>(random() % 840), static_cast<int>(random() % 740)},
                     random() % 2 == 0 ? PointerButtons::kPrimary : PointerButtons::kNone);
    } else {
      firmware.keyboard.Press(kKeys[random() % std::size(kKeys)]);
    }
    firmware.events.Advance(Milliseconds(60));
    Turn();
  }
  Abandon();
}

}  // namespace
}  // namespace orvo::test
