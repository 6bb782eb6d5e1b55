#include "setup_app/rows/special_controls.h"

#include "core/boot/launch.h"
#include "core/engine/engine_state.h"
#include "core/seams/graphical_setup.h"
#include "forms/actions/setup_actions.h"
#include "forms/actions/special_actions.h"
#include "forms/conditions/condition_tests.h"
#include "setup_app/dialogs/common_dialog.h"
#include "setup_app/session/launch.h"

namespace orvo {
namespace {

// Changes that need a reset must be saved before anything is started.
bool MayLaunch() {
  if (Engine().DefaultsLoadedFlag) {
    OpenCommonDialog(kSaveAndResetPrompt, DialogAction::kSaveAndReset);
    return false;
  }
  return !Engine().SetupForced;
}

void LaunchProgram(const SpecialControlRecord& special) {
  if (!MayLaunch()) return;
  if (Failed(RunOutsideSetup([&special] { return BootSpecialProgram(special); }))) {
    OpenCommonDialog({Text::kWarning, Text::kShellNeedsSignature}, DialogAction::kClose);
  }
}

bool RunKind(ControlRecord& control, const SpecialControlRecord& special, uint16_t element) {
  switch (special.kind) {
    case SpecialKind::kBootNow:
      if (MayLaunch()) RunOutsideSetup([element] { return BootNowByIndex(element); });
      return true;
    case SpecialKind::kSetupAction:
      Gui().RunSetupAction(static_cast<SetupAction>(element));
      return true;
    default:
      SelectSpecialElement(control, special, element);
      return false;
  }
}

}  // namespace

bool RunSpecialControl(ControlRecord& control) {
  const std::optional<ConditionTest> test = FindControlConditionTest(control);
  if (!test) return false;
  const SpecialControlRecord& special = *test->special;
  if (special.flags.has_kind && RunKind(control, special, test->value)) return true;
  if (!special.flags.boots_firmware_file && !special.flags.boots_path) return false;
  LaunchProgram(special);
  return true;
}

}  // namespace orvo
