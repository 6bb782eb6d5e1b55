#include "platform/uefi/variable.h"

#include "platform/uefi/global_variables.h"
#include "tests/support/allocation_watch.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

using VariableTest = FirmwareTest;

TEST_F(VariableTest, AValueIsTerminatedAndAShortOneIsNoNumber) {
  firmware.variables.Set(kPlatformLang, kStoredRuntime, Bytes{'e', 'n'});
  const Buffer value = ReadVariableAlloc(kPlatformLang);
  EXPECT_EQ(value.size(), 2);
  EXPECT_STREQ(reinterpret_cast<const char*>(value.data()), "en");
  EXPECT_EQ(ReadVariable<uint32_t>(kPlatformLang), std::nullopt);

  firmware.faults.FailNth(Service::kGetVariable, 2, EFI_DEVICE_ERROR);
  EXPECT_FALSE(ReadVariableAlloc(kPlatformLang));
}

TEST_F(VariableTest, OnlyWhatChangesAnythingIsWritten) {
  for (const Bytes& value : {Bytes{1, 0}, Bytes{1, 0}, Bytes{1}, Bytes{}, Bytes{}}) {
    EXPECT_EQ(WriteVariable(kBootNext, kStoredRuntime, value), EFI_SUCCESS);
    EXPECT_EQ(firmware.variables.Value(kBootNext), value);
  }
  EXPECT_EQ(firmware.faults.calls(Service::kSetVariable), 3);
}

TEST_F(VariableTest, ANamesakeThatTheOperatingSystemLeftGivesWay) {
  for (const uint32_t own : {kVolatileBootOnly, kVolatileRuntime, kStoredBootOnly}) {
    firmware.variables.Set(kBootCurrent, kStoredRuntime, Bytes{9});
    EXPECT_EQ(WriteVariable(kBootCurrent, own, Bytes{1}), EFI_SUCCESS);
    EXPECT_EQ(firmware.variables.Attributes(kBootCurrent), own);
  }
  // The last is the firmware's own.
  EXPECT_EQ(WriteVariable(kBootCurrent, kVolatileBootOnly, Bytes{2}), EFI_INVALID_PARAMETER);
}

TEST_F(VariableTest, ListingCopesWithLongNames) {
  const std::u16string long_name(300, u'n');
  firmware.variables.Set(kBootOrder, kStoredRuntime, Bytes{1});
  firmware.variables.Set({long_name.c_str(), {}}, kStoredRuntime, Bytes{1});
  firmware.variables.Set(kBootNext, kStoredRuntime, Bytes{1});
  const std::vector<ListedVariable> listed = ListVariables();
  ASSERT_EQ(listed.size(), 3);
  EXPECT_EQ(listed[1].name, long_name);
  EXPECT_EQ(listed[2].name, u"BootNext");
  EXPECT_EQ(listed[2].vendor, EFI_GLOBAL_VARIABLE);
}

// A store that tells of a name larger than the pool holds.
EFI_STATUS EFIAPI BoastOfAName(size_t* size, char16_t*, EFI_GUID*) {
  *size = Firmware().pool.block_limit;
  return EFI_BUFFER_TOO_SMALL;
}

TEST_F(VariableTest, ListingTakesNoSizeForGranted) {
  firmware.runtime.GetNextVariableName = BoastOfAName;
  const size_t largest = LargestAllocationDuring([] { EXPECT_TRUE(ListVariables().empty()); });
  EXPECT_LT(largest, firmware.pool.block_limit);
}

}  // namespace
}  // namespace orvo::test
