// The options that the board keeps for its devices, whatever became of them between two boots.
#include "refboard/boot/boot_options.h"

#include <functional>
#include <random>

#include "platform/protocols/default_orders.h"
#include "tests/support/boot_devices.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

using refboard::RefreshBootOptions;
using testing::ElementsAre;

class BootOptionsTest : public FirmwareTest {
 protected:
  static LoadOption DiskOffer(uint8_t disk) {
    return {kActive, u"UEFI OS",
            PathOf({PartitionNode(disk), FileNode(u"\\EFI\\BOOT\\BOOTX64.EFI")})};
  }

  static std::optional<LoadOption> StoredOption(uint16_t number) {
    return ParseLoadOption(Firmware().variables.Value(
        {NumberedVariableName(u"Boot", number).c_str(), EFI_GLOBAL_VARIABLE}));
  }

  static void ExpectOptionFor(uint16_t number, const LoadOption& offer) {
    const std::optional<LoadOption> option = StoredOption(number);
    ASSERT_TRUE(option) << "Boot000" << number;
    EXPECT_EQ(option->path.view(), offer.path.view());
  }

  const std::vector<LoadOption> offers = {DiskOffer(1), DiskOffer(2)};
};

// Whatever became of a device's option, while the device is there it has a sound one.
TEST_F(BootOptionsTest, ADeviceThatIsThereGetsASoundOptionAgain) {
  RefreshBootOptions(offers);
  ASSERT_THAT(OrderIn(kBootOrder), ElementsAre(1, 2));
  std::mt19937 random(1);
  Bytes noise(64);
  std::ranges::generate(noise, [&random] { return static_cast<uint8_t>(random()); });
  const VariableName first{u"Boot0001", EFI_GLOBAL_VARIABLE};
  const std::pair<const char*, std::function<void()>> fates[] = {
      {"spoilt", [&] { firmware.variables.Set(first, kStoredRuntime, noise); }},
      {"deleted", [&] { firmware.variables.Remove(first); }},
      {"cut short",
       [&] {
         firmware.variables.Set(first, kStoredRuntime, Bytes{1, 0, 0, 0});
       }},
  };
  for (const auto& [fate, befall] : fates) {
    befall();
    // As the setup leaves the order when it finds no option of that number.
    SetOrder(kBootOrder, {2});
    RefreshBootOptions(offers);
    ExpectOptionFor(1, offers[0]);
    EXPECT_THAT(OrderIn(kBootOrder), ElementsAre(2, 1)) << fate;
    EXPECT_THAT(OrderIn(kDefaultBootOrder), ElementsAre(1, 2)) << fate;
  }
}

// Somebody else's option may come to have the number that the board had given a device.
TEST_F(BootOptionsTest, AnotherOptionUnderADevicesNumberIsLeftAlone) {
  RefreshBootOptions(offers);
  const LoadOption others{kActive, u"Other", ProgramPath(1)};
  SetOption(u"Boot", 1, others);
  RefreshBootOptions(offers);
  ExpectOptionFor(1, others);
  ExpectOptionFor(3, offers[0]);
  EXPECT_THAT(OrderIn(kBootOrder), ElementsAre(1, 2, 3));
  EXPECT_THAT(OrderIn(kDefaultBootOrder), ElementsAre(1, 3, 2));

  // The device has its new number from now on.
  firmware.variables.ClearWrites();
  RefreshBootOptions(offers);
  EXPECT_EQ(firmware.variables.WritesTo({u"Boot0003", EFI_GLOBAL_VARIABLE}), 0u);
  ExpectOptionFor(3, offers[0]);
}

}  // namespace
}  // namespace orvo::test
