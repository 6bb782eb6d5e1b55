/*
 * Runs the engine's driver health functions against the sample driver, whose status is set by the
 * test or left at its initial "Repair Required". Controllers are counted first, then a row is
 * repaired by index, and the outcome shows as a message box, a link in the row, a reconnect or a
 * reset. The last test swaps a boot service to decide which driver manages a device.
 */
#include "core/variables/question_values.h"
#include "forms/health/device_repair.h"
#include "forms/health/driver_health.h"
#include "tests/host/forms/forms_test.h"

namespace orvo::test {
namespace {

class HealthTest : public FormsTest {
 protected:
  // A failed ASSERT_EQ leaves just this helper: the repair is skipped, but the calling test goes
  // on.
  void ChooseRowWith(EFI_DRIVER_HEALTH_STATUS status) {
    sample->health = status;
    ASSERT_EQ(StoreHealthControllerCount(0), EFI_SUCCESS);
    RepairDriverHealth(row, 0);
  }

  ControlRecord row{.page = 7};
};

TEST_F(HealthTest, ARepairedControllerIsHealthy) {
  EXPECT_EQ(HealthDriverEntryText(0), u"Sample Driver     Repair Required");
  EXPECT_EQ(HealthDriverEntryText(1), std::nullopt);

  ChooseRowWith(EfiDriverHealthStatusRepairRequired);
  EXPECT_EQ(ReadCachedValue<uint16_t>(var::kHealthControllerCount), 1);
  EXPECT_EQ(HealthControllerEntryText(0), u"Sample Controller     Healthy");
  EXPECT_THAT(boxes, ElementsAre("Driver Health: The controller was repaired.\n"));
  EXPECT_EQ(row.destination_page, kNoPage);

  RepairDriverHealth(row, 1);
  EXPECT_EQ(HealthControllerEntryText(1), std::nullopt);
}

TEST_F(HealthTest, RowsDoWithoutNamesAndWithoutAKnownStatus) {
  firmware.protocols.Withhold(EFI_COMPONENT_NAME2_PROTOCOL::kGuid);
  StoreHealthControllerCount(0);
  EXPECT_THAT(ToUtf8(*HealthControllerEntryText(0)),
              testing::MatchesRegex("Controller [0-9a-f]+ Child 0     Repair Required"));
  // The last status that UEFI defines is 5, so 6 has no text and the row ends after the name.
  sample->health = EFI_DRIVER_HEALTH_STATUS{6};
  EXPECT_THAT(ToUtf8(*HealthControllerEntryText(0)), testing::EndsWith("Child 0"));
  firmware.protocols.Deliver(EFI_COMPONENT_NAME2_PROTOCOL::kGuid);
}

TEST_F(HealthTest, AControllerToConfigureLeadsToItsForm) {
  ChooseRowWith(EfiDriverHealthStatusConfigurationRequired);
  EXPECT_EQ(row.destination_page, PageOf(u"Mode").number);
  EXPECT_EQ(PageOf(u"Mode").parent, row.page);
}

TEST_F(HealthTest, ReconnectingAndRebootingWaitForConsent) {
  // Button 1 goes first, and the empty checks at the start of the second pass prove that it did
  // nothing. Button 0 then causes one reconnect and one reset.
  for (const uint8_t answer : {1, 0}) {
    EXPECT_THAT(firmware.protocols.connected(), IsEmpty());
    EXPECT_THAT(firmware.machine.resets(), IsEmpty());
    button = answer;
    ChooseRowWith(EfiDriverHealthStatusReconnectRequired);
    ChooseRowWith(EfiDriverHealthStatusRebootRequired);
  }
  EXPECT_THAT(firmware.protocols.connected(), ElementsAre(sample->handle()));
  EXPECT_THAT(firmware.machine.resets(), ElementsAre(EfiResetCold));
}

TEST_F(HealthTest, FifteenMessagesAreShownAtMost) {
  // No entry marks the end of this list, so the limit of 15 has to stop the walk.
  const std::vector<EFI_DRIVER_HEALTH_HII_MESSAGE> endless(
      20, {OwnPackage(), StringId(Text::kEnabled)});
  ShowHealthMessages(endless.data());
  EXPECT_EQ(std::ranges::count(boxes.at(0), '\n'), 15);
}

// Has every protocol opened by one agent, which thereby opens its own.
EFI_HANDLE g_agent = nullptr;

EFI_STATUS EFIAPI OpenedByAgent(EFI_HANDLE, const EFI_GUID*,
                                EFI_OPEN_PROTOCOL_INFORMATION_ENTRY** entries, size_t* count) {
  // The copy is released to the caller, who by the UEFI contract frees the entry buffer.
  const EFI_OPEN_PROTOCOL_INFORMATION_ENTRY entry{g_agent, g_agent, EFI_OPEN_PROTOCOL_BY_DRIVER, 1};
  *entries = reinterpret_cast<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY*>(
      Buffer::CopyOf(BytesOf(entry)).Release());
  *count = 1;
  return EFI_SUCCESS;
}

TEST_F(HealthTest, ABootDeviceIsRepairedOnlyUnderAHealthDriver) {
  const DevicePathView device = *DevicePathView::OfHandle(sample->handle());
  firmware.boot.OpenProtocolInformation = OpenedByAgent;
  g_agent = firmware.screen.handle();
  EXPECT_EQ(RepairDeviceHealth(device), EFI_UNSUPPORTED);
  g_agent = sample->handle();
  EXPECT_EQ(RepairDeviceHealth(device), EFI_SUCCESS);
  // The agent is still the sample, so this refusal comes from the status alone.
  sample->health = EfiDriverHealthStatusFailed;
  EXPECT_EQ(RepairDeviceHealth(device), EFI_UNSUPPORTED);
}

}  // namespace
}  // namespace orvo::test
