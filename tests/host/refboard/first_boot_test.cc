#include "refboard/variables/first_boot.h"

#include "platform/protocols/password_record.h"
#include "platform/uefi/global_variables.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

constexpr PasswordRecord kRecord{{u'U'}, {u'A'}, LogoMode::kOwnSize};

// Only a variable that the store says it lacks is made: one that merely failed to be read keeps
// its value, whether the pool or the store failed.
TEST_F(FirmwareTest, TheFirstBootMakesOnlyTheVariablesThatAreMissing) {
  for (size_t nth = 1; nth == 1 || firmware.faults.struck(); ++nth) {
    firmware.faults.Clear();
    firmware.variables.Set(kSetupEngineVariable, kStoredBootOnly, kRecord);
    firmware.variables.Remove(kPlatformLang);
    firmware.faults.FailNth(Service::kAllocatePool, nth, EFI_OUT_OF_RESOURCES);
    refboard::CreateMissingVariables();
    firmware.faults.Clear();
    EXPECT_EQ(firmware.variables.Value(kSetupEngineVariable), ToBytes(BytesOf(kRecord))) << nth;
  }
  EXPECT_TRUE(firmware.variables.Has(kPlatformLang));

  firmware.variables.Break(kSetupEngineVariable);
  firmware.variables.ClearWrites();
  EXPECT_EQ(refboard::CreateMissingVariables(), EFI_SUCCESS);
  EXPECT_EQ(firmware.variables.WritesTo(kSetupEngineVariable), 0);
  EXPECT_EQ(firmware.variables.Value(kSetupEngineVariable), ToBytes(BytesOf(kRecord)));
}

}  // namespace
}  // namespace orvo::test
