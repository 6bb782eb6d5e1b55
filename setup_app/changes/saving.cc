#include "setup_app/changes/saving.h"

#include "core/boot/commit.h"
#include "core/defaults/defaults_caches.h"
#include "core/engine/engine_state.h"
#include "forms/actions/form_actions.h"
#include "setup_app/dialogs/message_box.h"
#include "setup_app/session/session.h"
#include "setup_app/start/start_page.h"
#include "setup_app/vy_mode/vy_mode.h"
#include "toolkit/application/application.h"

namespace orvo {

bool SaveSettings() {
  const EFI_STATUS status = CommitChangedVariables();
  if (status == EFI_ABORTED) {
    ShowMessageBoxIds(Text::kError, Text::kSaveBlocked, BoxType::kOk);
    return false;
  }
  // After a failed write the others have been done, and may need their reset.
  Engine().SettingsSavedFlag = true;
  if (Failed(status)) {
    ReportFailedSave();
    return false;
  }
  StoredLanguageCopy() = CopyCachedVariable(var::kLanguage);
  KeepEntryLanguage();
  return true;
}

bool SaveForExit() {
  StoreVyChoices();
  if (!SaveSettings()) return false;
  Engine().SettingsSavedFlag = false;
  // The settings are in, and the tiles' order alone is no reason to stay.
  if (Failed(WriteLayoutOrder())) {
    ShowMessageBoxIds(Text::kError, Text::kTileOrderNotSaved, BoxType::kOk);
  }
  return true;
}

void LeaveWithReset() {
  Engine().DefaultsLoadedFlag = true;
  CGuiApplication::Instance().Quit();
}

}  // namespace orvo
