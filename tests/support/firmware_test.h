// The GoogleTest fixture over the fake firmware. A leak or a misuse fails the test.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/runtime/module_state.h"
#include "tests/support/fake_firmware.h"
#include "tests/support/text.h"

namespace orvo::test {

class FirmwareTest : public testing::Test {
 protected:
  ~FirmwareTest() override {
    for (const std::string& problem : firmware.Shutdown()) ADD_FAILURE() << problem;
  }

  // The driver goes while the stand-ins that a derived fixture holds are still there.
  void TearDown() override {
    firmware.faults.Clear();
    ReleaseModuleStates();
  }

  FakeFirmware firmware;
};

}  // namespace orvo::test
