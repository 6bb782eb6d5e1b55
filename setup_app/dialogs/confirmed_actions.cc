/*
 * Carries out what the user has confirmed or cancelled in a common dialog. RunConfirmedAction and
 * CancelConfirmedAction find the action's row in kHandlers and call one of its two functions. The
 * handlers save, drop or load values, and then either show a page again or end the main loop.
 */
#include "setup_app/dialogs/confirmed_actions.h"

#include "board/tuning/performance_mode.h"
#include "core/defaults/defaults_caches.h"
#include "core/defaults/user_defaults.h"
#include "core/engine/engine_state.h"
#include "core/hooks/hooks.h"
#include "forms/actions/form_actions.h"
#include "forms/actions/setup_actions.h"
#include "setup_app/changes/saving.h"
#include "setup_app/dialogs/message_box.h"
#include "setup_app/dialogs/password_dialog.h"
#include "setup_app/session/session.h"
#include "setup_app/start/boot_pages.h"
#include "setup_app/start/start_page.h"
#include "setup_app/tree/show_page.h"
#include "setup_app/vy_mode/vy_mode.h"
#include "toolkit/application/application.h"

namespace orvo {
namespace {

void ShowNewValues() {
  RefreshTopPages();
  ShowCurrentPage();
}

void SaveAndLeave() {
  // Quits without LeaveWithReset, and so without setting DefaultsLoadedFlag. When the save fails
  // the setup stays open.
  if (SaveForExit()) CGuiApplication::Instance().Quit();
}

void SaveAndReset() {
  if (SaveForExit()) LeaveWithReset();
}

void SaveValues() {
  if (SaveSettings()) ShowCurrentPage();
}

// A reset that an earlier save has made necessary stays due.
void DropChanges() {
  // The values go back first; the mode, the session and the top pages are brought up to date after
  // that, so that they do not show the dropped values.
  DiscardChanges();
  ReloadVyMode();
  ResetGuiSession();
  RefreshTopPages();
  Engine().SettingsSavedFlag = false;
}

void LeaveWithoutSaving() {
  DropChanges();
  CGuiApplication::Instance().Quit();
}

// The language is stored as soon as it is chosen, so even a reset does not drop it by itself.
void ResetWithoutSaving() {
  DropChanges();
  LeaveWithReset();
}

void LoadPreviousValues() {
  DiscardChanges();
  ReloadVyMode();
  FollowStoredLanguage();
  ShowNewValues();
}

void LoadOptimizedDefaults() {
  // The hook gets the standard defaults and ForwardLoadDefaults as the function to call. The steps
  // below work on the loaded values and have to come after it.
  CallHookWithArgs(HOOK_LOAD_DEFAULTS, ForwardLoadDefaults, Caches().standard_defaults, nullptr);
  SnapshotPerformanceMode();
  ReloadVyMode(/*from_defaults=*/true);
  ShowNewValues();
}

void SaveAsUserDefaults() {
  if (Failed(SaveUserDefaults())) {
    ShowMessageBoxIds(Text::kError, Text::kUserDefaultsNotSaved, BoxType::kOk);
    // The language is kept and the page shown only after a successful save.
    return;
  }
  KeepEntryLanguage();
  ShowCurrentPage();
}

void LoadUserDefaults() {
  if (Failed(RestoreUserDefaults())) {
    ShowMessageBoxIds(Text::kError, Text::kNoUserDefaults, BoxType::kOk);
  }
  ReloadVyMode();
  ShowNewValues();
}

void DiscardToStartPage() {
  DropChanges();
  OpenStartPage();
}

void WriteBootOrder() {
  // After a failure the start page is not opened, so the user is not led to think that the order
  // was stored.
  if (Failed(WriteShownBootOrder())) return ReportFailedSave();
  OpenStartPage();
}

struct ActionHandlers {
  DialogAction action;
  void (*confirm)();
  // Rows without a third member go back to the current page on "Cancel". kClearPassword has its
  // own, which returns to the password dialog.
  void (*cancel)() = ShowCurrentPage;
};

constexpr ActionHandlers kHandlers[] = {
    {DialogAction::kClose, ShowCurrentPage},
    {DialogAction::kSaveAndExit, SaveAndLeave},
    {DialogAction::kSaveAndReset, SaveAndReset},
    {DialogAction::kSaveValues, SaveValues},
    {DialogAction::kExitWithoutSaving, LeaveWithoutSaving},
    {DialogAction::kResetWithoutSaving, ResetWithoutSaving},
    {DialogAction::kLoadPreviousValues, LoadPreviousValues},
    {DialogAction::kLoadDefaults, LoadOptimizedDefaults},
    {DialogAction::kSaveUserDefaults, SaveAsUserDefaults},
    {DialogAction::kRestoreUserDefaults, LoadUserDefaults},
    {DialogAction::kDiscardToStartPage, DiscardToStartPage},
    {DialogAction::kWriteBootOrder, WriteBootOrder},
    {DialogAction::kLeaveBootPage, OpenStartPage},
    {DialogAction::kClearPassword, ClearPasswordOfDialog, ReopenPasswordDialog},
    {DialogAction::kRetryPassword, ReopenPasswordDialog},
};

const ActionHandlers& HandlersOf(DialogAction action) {
  for (const ActionHandlers& handlers : kHandlers) {
    if (handlers.action == action) return handlers;
  }
  // An action without a row gets the first one, kClose, whose two handlers just show the current
  // page. That row must therefore stay first, or an unknown action would run something else.
  return kHandlers[0];
}

}  // namespace

void RunConfirmedAction(DialogAction action) { HandlersOf(action).confirm(); }

void CancelConfirmedAction(DialogAction action) { HandlersOf(action).cancel(); }

}  // namespace orvo
