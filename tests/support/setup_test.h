// The GoogleTest fixture for the graphical setup. Seed the variables, then enter it:
//
//   TEST_F(SetupTest, ASwitchShowsItsRow) {
//     EnterSetup();
//     OpenForm(u"Boot", {u"Fast Boot"});
//     EXPECT_TRUE(Shows(u"USB Support"));
//     SaveScreen("fast_boot");
//   }
#pragma once

#include "tests/support/firmware_test.h"
#include "tests/support/setup_rig.h"

namespace orvo::test {

class SetupTest : public FirmwareTest, public SetupRig {
 protected:
  void TearDown() override {
    Abandon();
    FirmwareTest::TearDown();
  }
};

}  // namespace orvo::test
