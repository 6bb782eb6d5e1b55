// The fixture of tests that need the engine running on the reference board's setup data.
#pragma once

#include "tests/support/engine.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {

// What the engine is to find at its start goes into a derived fixture's constructor.
class EngineTest : public FirmwareTest {
 protected:
  void SetUp() override { ASSERT_EQ(StartEngine(), EFI_SUCCESS); }
};

}  // namespace orvo::test
