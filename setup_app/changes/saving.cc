#include "setup_app/changes/saving.h"

#include "core/boot/commit.h"
#include "core/defaults/defaults_caches.h"
#include "core/engine/engine_state.h"
#include "setup_app/dialogs/message_box.h"
#include "setup_app/session/session.h"
#include "setup_app/start/start_page.h"
#include "setup_app/vy_mode/vy_mode.h"
#include "toolkit/application/application.h"

namespace orvo {

bool SaveSettings() {
  const EFI_STATUS status = CommitCachedVariables();
  // After a failed write the others have been done, and may need their reset.
  if (status != EFI_ABORTED) Engine().SettingsSavedFlag = true;
  if (Failed(status)) {
    ShowMessageBoxIds(Text::kError, status == EFI_ABORTED ? Text::kSaveBlocked : Text::kSaveFailed,
                      BoxType::kOk);
    return false;
  }
  StoredLanguageCopy() = CopyCachedVariable(var::kLanguage);
  KeepEntryLanguage();
  return true;
}

bool SaveForExit() {
  StoreVyChoices();
  if (!SaveSettings()) return false;
  if (Failed(WriteLayoutOrder())) {
    ShowMessageBoxIds(Text::kError, Text::kSaveFailed, BoxType::kOk);
    return false;
  }
  Engine().SettingsSavedFlag = false;
  return true;
}

void LeaveWithReset() {
  Engine().DefaultsLoadedFlag = true;
  CGuiApplication::Instance().Quit();
}

}  // namespace orvo
