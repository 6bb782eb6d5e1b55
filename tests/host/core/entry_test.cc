#include "core/engine/entry.h"

#include "core/engine/engine_state.h"
#include "core/strings/hii_strings.h"
#include "core/variables/variable_cache.h"
#include "platform/protocols/engine_service.h"
#include "platform/uefi/global_variables.h"
#include "platform/uefi/protocol.h"
#include "tests/support/engine.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

using EntryTest = FirmwareTest;

TEST_F(EntryTest, ItNeedsTheHiiProtocolsAndItsSetupData) {
  firmware.protocols.Withhold(EFI_HII_CONFIG_ROUTING_PROTOCOL::kGuid);
  EXPECT_EQ(StartEngine(), EFI_NOT_FOUND);
  firmware.protocols.Deliver(EFI_HII_CONFIG_ROUTING_PROTOCOL::kGuid);
  firmware.Restart();
  EXPECT_EQ(StartEngine({}), EFI_NOT_FOUND);
  firmware.Restart();
  EXPECT_EQ(StartEngine(BoardSetupData().first(1000)), EFI_VOLUME_CORRUPTED);
  EXPECT_EQ(LocateProtocol<EngineServiceProtocol>(), nullptr);
}

TEST(EntryFaultTest, WhicheverCallFailsNothingIsLeftBehind) {
  for (const Service service :
       {Service::kAllocatePool, Service::kCreateEvent, Service::kRegisterProtocolNotify,
        Service::kInstallProtocol, Service::kLocateProtocol, Service::kHandleProtocol,
        Service::kReadSection, Service::kSetVariable, Service::kNewPackageList}) {
    for (size_t nth = 1;; ++nth) {
      SCOPED_TRACE(testing::Message()
                   << "service " << static_cast<int>(service) << " call " << nth);
      FakeFirmware firmware;
      firmware.faults.FailNth(service, nth, EFI_OUT_OF_RESOURCES);
      if (!Failed(StartEngine())) {
        EXPECT_EQ(firmware.protocols.Handles(&PostScreenProtocol::kGuid).size(), 1);
      }
      const bool struck = firmware.faults.struck();
      EXPECT_THAT(firmware.Shutdown(), testing::IsEmpty());
      if (!struck) break;
    }
  }
}

TEST_F(EntryTest, ReleasingTwiceKeepsTheStringsAndLetsTheCacheBeLoadedAgain) {
  ASSERT_EQ(StartEngine(), EFI_SUCCESS);
  EXPECT_EQ(ReleaseEngineResources(EFI_ABORTED), EFI_ABORTED);
  EXPECT_EQ(ReleaseEngineResources(EFI_SUCCESS), EFI_SUCCESS);
  EXPECT_TRUE(Caches().edited.empty());
  EXPECT_EQ(TextOf(Text::kYes), u"Yes");
  EXPECT_EQ(LoadVariableCache(), EFI_SUCCESS);
}

TEST_F(EntryTest, OsIndicationsIsCreatedOnceAndOtherDriversSupportIsKept) {
  firmware.variables.Set(kOsIndicationsSupported, kVolatileRuntime, uint64_t{0x40});
  ASSERT_EQ(StartEngine(), EFI_SUCCESS);
  EXPECT_EQ(firmware.variables.Get<uint64_t>(kOsIndicationsSupported), 0x41);
  EXPECT_EQ(firmware.variables.Get<uint64_t>(kOsIndications), 0);
  EXPECT_EQ(firmware.variables.Attributes(kOsIndications), kStoredRuntime);
  EXPECT_EQ(ReadBootFlow(), BOOT_FLOW_NORMAL);

  firmware.Restart();
  ASSERT_EQ(StartEngine(), EFI_SUCCESS);
  EXPECT_EQ(firmware.variables.WritesTo(kOsIndications), 1);
}

TEST_F(EntryTest, TheRequestForSetupCountsEvenIfSupportCannotBeAnnounced) {
  firmware.variables.Protect(kOsIndicationsSupported);
  firmware.variables.Set(kOsIndications, kStoredBootOnly, uint64_t{0x05});
  ASSERT_EQ(StartEngine(), EFI_SUCCESS);
  EXPECT_EQ(ReadBootFlow(), BOOT_FLOW_ENTER_SETUP);
  EXPECT_EQ(firmware.variables.Get<uint64_t>(kOsIndications), 0x04);
  EXPECT_EQ(firmware.variables.Attributes(kOsIndications), kStoredBootOnly);
}

TEST_F(EntryTest, ConsoleInputCountsOnceItIsInTheSystemTableAndKeepsItsHandle) {
  constexpr EFI_GUID kInput = EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid;
  const EFI_HANDLE handle = System().ConsoleInHandle;
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* input = std::exchange(System().ConIn, nullptr);
  ASSERT_EQ(StartEngine(), EFI_SUCCESS);
  EXPECT_FALSE(Engine().ConsolePresence & kTextInputPresent);

  System().ConIn = input;
  firmware.protocols.Provide(kInput, input);
  EXPECT_TRUE(Engine().ConsolePresence & kTextInputPresent);
  EXPECT_EQ(System().ConsoleInHandle, handle);
}

TEST_F(EntryTest, OnlyAScreenWithADevicePathCounts) {
  constexpr EFI_GUID kScreen = EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid;
  auto* physical = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  static EFI_GRAPHICS_OUTPUT_PROTOCOL splitter;
  firmware.protocols.Withhold(kScreen);
  firmware.protocols.Provide(&splitter);
  ASSERT_EQ(StartEngine(), EFI_SUCCESS);
  EXPECT_FALSE(Engine().ConsolePresence & kGraphicsOutputPresent);

  firmware.protocols.Deliver(kScreen);
  EXPECT_TRUE(Engine().ConsolePresence & kGraphicsOutputPresent);
  EXPECT_EQ(Engine().GraphicsOutput, physical);
}

TEST_F(EntryTest, TheServiceProtocolTellsWhetherSetupIsWanted) {
  ASSERT_EQ(StartEngine(), EFI_SUCCESS);
  const auto* service = LocateProtocol<EngineServiceProtocol>();
  uint8_t requested = 1;
  BootFlow flow = BOOT_FLOW_BOOT_MENU;
  EXPECT_EQ(service->CheckKeys(&requested, &flow), EFI_NOT_READY);
  EXPECT_EQ(requested, 0);
  EXPECT_EQ(flow, BOOT_FLOW_NORMAL);

  Engine().EnterSetupRequested = true;
  EXPECT_EQ(service->CheckKeys(&requested, &flow), EFI_SUCCESS);
  EXPECT_EQ(requested, 1);
}

}  // namespace
}  // namespace orvo::test
