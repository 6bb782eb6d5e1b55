#include "forms/text_setup/special_rows.h"

#include "core/boot/launch.h"
#include "core/engine/engine_state.h"
#include "core/seams/graphical_setup.h"
#include "forms/actions/setup_actions.h"
#include "forms/actions/special_actions.h"
#include "forms/conditions/condition_tests.h"
#include "forms/text_setup/application.h"
#include "forms/text_setup/screen.h"

namespace orvo {
namespace {

// Starts something that takes the screen, and brings the page back if it returns. Changes that need
// a reset are offered for saving instead. Nothing when it was not tried.
template <typename Start>
std::optional<EFI_STATUS> Launch(Start start) {
  if (Engine().DefaultsLoadedFlag) {
    if (SaveChanges() && TextApplication() != nullptr) TextApplication()->RequestExit();
    return std::nullopt;
  }
  if (Engine().SetupForced) return std::nullopt;
  SavedTextScreen page = SaveTextScreen();
  ClearTextScreen();
  const EFI_STATUS status = start();
  TakeTextScreen();
  RestoreTextScreen(std::move(page));
  return status;
}

void LaunchProgram(const SpecialControlRecord& special) {
  const std::optional<EFI_STATUS> status = Launch([&] { return BootSpecialProgram(special); });
  if (!status || !Failed(*status)) return;
  const bool refused = *status == EFI_SECURITY_VIOLATION || *status == EFI_ACCESS_DENIED;
  ShowConfirmationBox(
      {Text::kWarning, refused ? Text::kShellNeedsSignature : Text::kProgramNotStarted},
      BoxType::kOk);
}

// What the kind names. False when that was a boot that failed, and the paths are to be tried.
bool ActByKind(ControlRecord& link, const SpecialControlRecord& special, uint16_t value) {
  if (special.kind == SpecialKind::kBootNow) {
    const std::optional<EFI_STATUS> status = Launch([value] { return BootNowByIndex(value); });
    return !status || !Failed(*status);
  }
  if (special.kind == SpecialKind::kSetupAction) {
    Gui().RunSetupAction(static_cast<SetupAction>(value));
  } else {
    SelectSpecialElement(link, special, value);
  }
  return true;
}

}  // namespace

bool HandleSpecialControl(ControlRecord& link) {
  const std::optional<ConditionTest> test = FindControlConditionTest(link);
  if (!test) return false;
  SpecialControlRecord special = *test->special;
  if (special.flags.has_kind) {
    if (ActByKind(link, special, test->value)) return true;
    // A record with a kind boots no firmware file, only its paths.
    special.flags.boots_firmware_file = 0;
  }
  if (!special.flags.boots_firmware_file && !special.flags.boots_path) {
    return special.flags.has_kind;
  }
  LaunchProgram(special);
  return true;
}

}  // namespace orvo
