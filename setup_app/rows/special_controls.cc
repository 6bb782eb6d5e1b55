#include "setup_app/rows/special_controls.h"

#include "core/boot/bbs_questions.h"
#include "core/boot/launch.h"
#include "core/drives/drive_passwords.h"
#include "core/engine/engine_state.h"
#include "core/seams/graphical_setup.h"
#include "core/strings/text_tools.h"
#include "forms/callbacks/control_callbacks.h"
#include "forms/conditions/condition_tests.h"
#include "forms/health/driver_health.h"
#include "setup_app/session/launch.h"

namespace orvo {
namespace {

// Changes that need a reset must be saved before anything is started.
bool MayLaunch() {
  if (Engine().DefaultsLoadedFlag) {
    // WIRE save and reset
    return false;
  }
  return !Engine().SetupForced;
}

EFI_STATUS BootProgram(const SpecialControlRecord& special) {
  EFI_STATUS status = EFI_NOT_FOUND;
  if (special.flags.boots_firmware_file) status = BootFvFile(special.guid);
  if (!special.flags.boots_path) return status;
  for (const std::u16string_view path : SplitList(ViewOf(special.paths.data()), u'|')) {
    if (Failed(status)) status = BootFromFileSystems(path);
  }
  return status;
}

void LaunchProgram(const SpecialControlRecord& special) {
  if (!MayLaunch()) return;
  if (Failed(RunOutsideSetup([&special] { return BootProgram(special); }))) {
    // WIRE warning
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
    case SpecialKind::kNotifyDriver:
      NotifyDriver(control, element, special);
      break;
    case SpecialKind::kLegacyGroup:
      SelectBbsOption(element);
      break;
    case SpecialKind::kDriveSecurity:
      RefreshHddSecurityStatus(element);
      break;
    case SpecialKind::kDriverHealth:
      StoreHealthControllerCount(element);
      break;
    case SpecialKind::kControllerHealth:
      RepairDriverHealth(control, element);
      break;
    default:
      break;
  }
  return false;
}

}  // namespace

bool RunSpecialControl(ControlRecord& control) {
  const std::optional<ConditionTest> test = FindConditionTest(control);
  if (!test) return false;
  const SpecialControlRecord& special = *test->special;
  if (special.flags.has_kind && RunKind(control, special, test->value)) return true;
  if (!special.flags.boots_firmware_file && !special.flags.boots_path) return false;
  LaunchProgram(special);
  return true;
}

void NotifyDriver(const ControlRecord& control, EFI_QUESTION_ID question,
                  const SpecialControlRecord& special) {
  NotifyQuestionChanged(control.hii_handle, question, reinterpret_cast<uintptr_t>(&special));
}

}  // namespace orvo
