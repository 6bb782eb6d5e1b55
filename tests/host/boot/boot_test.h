// The fixture of the tests of boot options: the engine, and the user's ways to edit the orders.
#pragma once

#include "core/boot/enumeration.h"
#include "core/variables/question_values.h"
#include "platform/protocols/boot_manager.h"
#include "tests/support/boot_devices.h"
#include "tests/support/engine_test.h"

namespace orvo::test {

class BootTest : public EngineTest {
 protected:
  // As far as setup finds the machine.
  void Post() {
    EnumerateLoadOptions();
    ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);
    firmware.variables.ClearWrites();
  }

  void Reboot() {
    firmware.Restart();
    ASSERT_EQ(StartEngine(), EFI_SUCCESS);
    EnumerateLoadOptions();
    ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);
  }

  static Numbers Cached(VariableIndex order) { return ArrayFrom<uint16_t>(CachedBytes(order)); }

  static EFI_STATUS Choose(VariableIndex order, size_t place, uint16_t choice) {
    return WriteCachedValue(order, place * sizeof(uint16_t), BytesOf(choice));
  }
};

}  // namespace orvo::test
