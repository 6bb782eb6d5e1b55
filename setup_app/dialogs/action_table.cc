/*
 * Maps the action keys of the forms to the functions that carry them out or ask first.
 * RunSetupAction searches kActions and calls the function it finds. Most of these hand a title, a
 * question and a DialogAction to OpenCommonDialog, so the work itself waits for the user's answer.
 */
#include "setup_app/dialogs/action_table.h"

#include "core/passwords/password_checks.h"
#include "forms/actions/setup_actions.h"
#include "setup_app/changes/change_pages.h"
#include "setup_app/dialogs/common_dialog.h"
#include "setup_app/update/update_page.h"

namespace orvo {
namespace {

struct ActionEntry {
  SetupAction action;
  void (*open)();
};

// Gives RunVyFlash the plain signature that the table's function pointers need.
void OpenVyFlashAction() { RunVyFlash(); }

// Two rows do not lead to the common dialog: the BIOS update calls RunVyFlash, and save with reset
// opens the dialog that lists the changes. An action without a row makes RunSetupAction return
// false.
constexpr ActionEntry kActions[] = {
    {SetupAction::kOpenBiosUpdate, OpenVyFlashAction},
    {SetupAction::kSaveAndExit, OpenSaveExitDialog},
    {SetupAction::kExitWithoutSaving, OpenExitNoSaveDialog},
    {SetupAction::kSaveAndReset, OpenSaveResetConfirm},
    {SetupAction::kResetWithoutSaving, OpenResetNoSaveDialog},
    {SetupAction::kSaveValues, OpenSaveValuesDialog},
    {SetupAction::kLoadPreviousValues, OpenLoadPreviousDialog},
    {SetupAction::kLoadDefaults, OpenLoadDefaultsDialog},
    {SetupAction::kSaveUserDefaults, OpenSaveUserDefaultsDialog},
    {SetupAction::kRestoreUserDefaults, OpenRestoreUserDefaultsDialog},
};

}  // namespace

bool RunSetupAction(SetupAction action) {
  for (const ActionEntry& entry : kActions) {
    if (entry.action != action) continue;
    // True means that the action has a row, not that a dialog is open: at user level kLoadDefaults
    // opens nothing and still gives true.
    entry.open();
    return true;
  }
  return false;
}

void OpenSaveExitDialog() { OpenCommonDialog(kSaveAndExitPrompt, DialogAction::kSaveAndExit); }

void OpenExitNoSaveDialog() {
  OpenCommonDialog(kExitWithoutSavingPrompt, DialogAction::kExitWithoutSaving);
}

void OpenResetNoSaveDialog() {
  OpenCommonDialog({Text::kResetWithoutSavingTitle, Text::kResetWithoutSavingQuestion},
                   DialogAction::kResetWithoutSaving);
}

void OpenSaveValuesDialog() {
  OpenCommonDialog({Text::kSaveValuesTitle, Text::kSaveValuesQuestion}, DialogAction::kSaveValues);
}

void OpenLoadPreviousDialog() {
  OpenCommonDialog(kLoadPreviousPrompt, DialogAction::kLoadPreviousValues);
}

void OpenLoadDefaultsDialog() {
  // The check stands here and not in the table, so it also holds for callers that open the dialog
  // directly.
  if (IsAtUserLevel()) return;
  OpenCommonDialog({Text::kLoadDefaultsTitle, Text::kLoadDefaultsQuestion},
                   DialogAction::kLoadDefaults);
}

void OpenSaveUserDefaultsDialog() {
  OpenCommonDialog({Text::kSaveUserDefaultsTitle, Text::kSaveValuesQuestion},
                   DialogAction::kSaveUserDefaults);
}

void OpenRestoreUserDefaultsDialog() {
  OpenCommonDialog({Text::kRestoreUserDefaultsTitle, Text::kRestoreUserDefaultsQuestion},
                   DialogAction::kRestoreUserDefaults);
}

}  // namespace orvo
