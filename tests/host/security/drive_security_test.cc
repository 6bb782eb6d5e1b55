#include <deque>

#include "core/drives/drive_list.h"
#include "core/drives/drive_passwords.h"
#include "core/engine/engine_state.h"
#include "core/hooks/hooks.h"
#include "core/strings/hii_strings.h"
#include "core/variables/question_values.h"
#include "platform/protocols/storage_bus.h"
#include "platform/uefi/device_path.h"
#include "refboard/security/ata_security.h"
#include "tests/support/engine_test.h"

namespace orvo::test {
namespace {

using enum DrivePasswordKind;
using refboard::AtaSecurity;
using testing::ElementsAre;

struct FakeDrive : HddSecurityProtocol {
  FakeDrive(std::string_view user, std::string_view master, DriveBus on_bus)
      : HddSecurityProtocol{Status, Set, Open, Disable, Freeze, nullptr, Flags, &kRecord, on_bus},
        state({AtaSecurity::DigestOf(user), AtaSecurity::DigestOf(master)}) {}

  static AtaSecurity& Of(Self* self) { return static_cast<FakeDrive*>(self)->state; }
  static EFI_STATUS Answer(bool done) { return done ? EFI_SUCCESS : EFI_DEVICE_ERROR; }

  static EFI_STATUS EFIAPI Status(Self* self, AtaSecurityStatus* status) {
    *status = Of(self).status();
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI Flags(Self* self, DrivePasswordFlags* flags) {
    *flags = Of(self).flags();
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI Set(Self* self, DrivePasswordKind kind, const char* text, uint16_t) {
    return Answer(Of(self).SetPassword(kind, text));
  }
  static EFI_STATUS EFIAPI Open(Self* self, DrivePasswordKind kind, const char* text) {
    return Answer(Of(self).Unlock(kind, text));
  }
  static EFI_STATUS EFIAPI Disable(Self* self, DrivePasswordKind kind, const char* text) {
    return Answer(Of(self).DisablePassword(kind, text));
  }
  static EFI_STATUS EFIAPI Freeze(Self* self) { return Answer(Of(self).FreezeLock()); }

  static constexpr DriveName kName{"en", u"Model 7   "};
  static constexpr DriveDeviceRecord kRecord{&kName};

  AtaSecurity state;
};

class DriveSecurityTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Engine().PostKeyTimer.Close();
  }

  void TearDown() override {
    EXPECT_EQ(firmware.keyboard.unread(), 0) << "a prompt ended early";
    for (EFI_HANDLE handle : firmware.protocols.Handles(&kHddSecurityProcessedGuid)) {
      Boot().UninstallProtocolInterface(handle, &kHddSecurityProcessedGuid, nullptr);
    }
    EngineTest::TearDown();
  }

  FakeDrive& AddDrive(std::string_view user = "", std::string_view master = "",
                      DriveBus bus = DriveBus::kIde) {
    FakeDrive& drive = drives.emplace_back(user, master, bus);
    DevicePath path;
    path.Append(kPciNode, BytesOf(PCI_DEVICE_PATH{0, static_cast<uint8_t>(drives.size())}));
    firmware.protocols.Provide<HddSecurityProtocol>(&drive,
                                                    firmware.protocols.ProvidePath(path.view()));
    return drive;
  }

  // The keys are those that the prompts are to get.
  void Announce(std::u16string_view keys = u"") {
    for (const char16_t key : keys) {
      firmware.keyboard.WhenWaiting({key == u'\x1B' ? Key(SCAN_ESC) : Key(key)});
    }
    firmware.console.ClearTranscript();
    firmware.protocols.Provide(kHddSecurityInitGuid, nullptr);
  }

  bool Said(std::string_view text) const {
    return firmware.console.transcript().find(text) != std::string::npos;
  }

  std::deque<FakeDrive> drives;
};

TEST_F(DriveSecurityTest, UserAndMasterShareFiveAttempts) {
  const struct {
    std::string_view master;
    std::u16string_view keys;
    bool unlocked, error;
  } cases[] = {
      {"M", u"x\r\rx\r\ru\r", true, false},
      {"M", u"x\r\rx\r\rx\r\rx\r\rm\r", true, false},
      {"M", u"\x1Bx\r\rx\r\rx\r\rx\r\rm\r", true, false},
      {"M", u"x\r\rx\r\rx\r\rx\r\rx\r\r", false, true},
      {"M", u"\x1B\x1B\r", false, true},
      {"", u"x\r\rx\r\rx\r\r", false, false},
      {"", u"\x1B", false, false},
  };
  for (const auto& [master, keys, unlocked, error] : cases) {
    SCOPED_TRACE(testing::PrintToString(ToUtf8(keys)));
    const size_t errors = firmware.log.error_codes().size();
    const FakeDrive& drive = AddDrive("U", master);
    Announce(keys);
    EXPECT_EQ(firmware.keyboard.unread(), 0);
    EXPECT_EQ(!drive.state.status().locked, unlocked);
    EXPECT_EQ(firmware.log.error_codes().size() - errors, error);
    EXPECT_EQ(Said("HDD is Locked"), error);
  }
  EXPECT_EQ(firmware.protocols.installs(kHddPromptEnds), std::size(cases));
  EXPECT_EQ(firmware.protocols.Handles(&kHddSecurityProcessedGuid).size(), std::size(cases));
  EXPECT_EQ(firmware.variables.Get<DriveSecurityRecord>(kDriveSecurityVariable)->drive_count,
            std::size(cases));
}

TEST_F(DriveSecurityTest, ADriveWithoutAttemptsLeftAsksForAPowerCycle) {
  FakeDrive& drive = AddDrive("U", "M");
  for (int i = 0; i < 5; ++i) drive.state.Unlock(kUser, "X");
  Announce(u"\r");
  EXPECT_TRUE(Said("Power-off the system"));
  EXPECT_FALSE(Said("Enter User"));
}

TEST_F(DriveSecurityTest, ListsAndLabelsTheDrivesThatHaveWhatItNeeds) {
  AddDrive("", "", DriveBus::kNvme);
  AddDrive("", "", DriveBus::kAhci);  // Without Disk Info.
  const FakeDrive& last = AddDrive();
  Announce();
  ASSERT_EQ(*last.drive_count, 2);
  const HddSecurityEntry* shared = *last.drive_list;
  EXPECT_EQ(ToUtf8(TextOf(OwnPackage(), UpdateIdeSecDev(0))), "Model 7");
  EXPECT_EQ(ToUtf8(TextOf(OwnPackage(), UpdateIdeSecDev(1))), "HDD1:Model 7");
  EXPECT_EQ(UpdateIdeSecDev(2), 0);
  EXPECT_EQ(GetHddSecurityEntry(0), shared);
  EXPECT_THAT(firmware.protocols.connected(), ElementsAre(shared[0].handle, shared[1].handle));

  firmware.protocols.Withhold(HddSecurityProtocol::kGuid);
  EXPECT_EQ(GetHddSecurityEntry(0), nullptr);
}

TEST_F(DriveSecurityTest, ThePagesCheckSetAndRemovePasswordsUntilTheFreeze) {
  const ControlRecord user{.variable = var::kDriveSecurity,
                           .value_offset = offsetof(DriveSecurityRecord, user_password)};
  const ControlRecord master{.variable = var::kDriveSecurity,
                             .value_offset = offsetof(DriveSecurityRecord, master_password)};
  AddDrive();
  const FakeDrive& drive = AddDrive("U");
  Announce(u"u\r");
  ReloadVariable(var::kDriveSecurity);
  RefreshHddSecurityStatus(1);
  EXPECT_EQ(HddPasswordAction(user), EFI_SUCCESS);
  EXPECT_EQ(HddPasswordAction(master), EFI_UNSUPPORTED);
  EXPECT_EQ(HddPasswordAction(user, u"x"), EFI_UNSUPPORTED);
  EXPECT_EQ(ReadCachedValue<DriveSecurityRecord>(var::kDriveSecurity)->master_password_usable, 0);

  EXPECT_EQ(SetHddPasswordFromControl(user, u""), EFI_SUCCESS);
  RefreshHddSecurityStatus();
  EXPECT_EQ(HddPasswordAction(user), EFI_UNSUPPORTED);
  EXPECT_EQ(SetHddPasswordFromControl(user, u"new"), EFI_SUCCESS);
  EXPECT_EQ(drive.state.passwords().user, AtaSecurity::DigestOf("NEW"));
  EXPECT_EQ(SetHddPasswordFromControl({.variable = var::kPasswords}, u"x"), EFI_UNSUPPORTED);

  EngineProtocolListDrives();
  EXPECT_EQ(GetHddSecurityEntry(1)->password, DrivePassword{});
  EXPECT_EQ(SetHddPasswordFromControl(user, u"other"), EFI_ACCESS_DENIED);

  const FakeDrive& late = AddDrive("U");
  Announce();
  EXPECT_TRUE(late.state.status().locked);
}

EFI_STATUS EFIAPI NoteCommand(AtaDevice* device, const AtaCommand* command) {
  const ByteView bytes = BytesOf(*command);
  device->other_0[0] = bytes[12] == 0x90 && bytes[14] == 6 && bytes[23] == 0xEF;
  return EFI_SUCCESS;
}

TEST_F(DriveSecurityTest, BeforeAResetOnlyOpenDrivesWithAPasswordAreToldToLockAgain) {
  std::array<AtaDevice, 5> devices = {};
  StorageBusProtocol bus{.devices = {&devices[0].link}, .ExecuteNonDataCommand = NoteCommand};
  for (AtaDevice& device : devices) {
    device.identify.sata_features = AtaIdentifyData::kSettingsPreservation;
    device.identify.security.enabled = true;
    device.link.next = &device == &devices.back() ? &bus.devices : &(&device + 1)->link;
  }
  devices[0].identify.security.locked = true;
  devices[1].identify.security.enabled = false;
  devices[2].identify.sata_features = 0;
  devices[3].identify.sata_capabilities = AtaIdentifyData::kNotSata;
  firmware.protocols.Provide(&bus);
  CallHook(HOOK_BEFORE_RESET);
  for (const AtaDevice& device : devices) EXPECT_EQ(device.other_0[0], &device == &devices.back());
}

}  // namespace
}  // namespace orvo::test
