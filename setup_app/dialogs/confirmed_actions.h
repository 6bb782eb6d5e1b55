// What the buttons of the common dialog do.
#pragma once

#include <cstdint>

namespace orvo {

enum class DialogAction : uint8_t {
  kClose,
  kSaveAndExit,
  kSaveAndReset,
  kSaveValues,
  kExitWithoutSaving,
  kResetWithoutSaving,
  kLoadPreviousValues,
  kLoadDefaults,
  kSaveUserDefaults,
  kRestoreUserDefaults,
  kDiscardToStartPage,
  kWriteBootOrder,  // That of the boot-priority page.
  kLeaveBootPage,
  kClearPassword,  // These two are about the question of the password dialog.
  kRetryPassword,
};

void RunConfirmedAction(DialogAction action);
void CancelConfirmedAction(DialogAction action);

}  // namespace orvo
