// The GoogleTest fixture for the toolkit: an open screen, and the actions of GuiRig.
//
//   TEST_F(ButtonTest, EnterActivates) {
//     auto& button = Add<CButton>(root(), {Box{10, 10, 120, 36}});
//     CGuiApplication::Instance().SetFocus(button.GetView());
//     Press(u'\r');
//     EXPECT_THAT(ReportedCodes(), Contains(CallbackCode::kActivated));
//     SaveScreen("button");
//   }
//
// To stand in for the application, derive from GuiHost and call Seam<GuiHost>::Connect.
#pragma once

#include "tests/support/firmware_test.h"
#include "tests/support/gui_rig.h"

namespace orvo::test {

class GuiTest : public FirmwareTest, public GuiRig {};

}  // namespace orvo::test
