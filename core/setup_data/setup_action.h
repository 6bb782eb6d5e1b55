// The keys of the setup action table. A board's forms name an action by its key, as the value that
// a special control's condition tests.
#pragma once

#include <cstdint>

namespace orvo {

enum class SetupAction : uint8_t {
  kSaveAndExit = 1,
  kExitWithoutSaving = 2,
  kSaveValues = 3,
  kLoadPreviousValues = 4,
  kLoadDefaults = 5,
  kSaveUserDefaults = 6,
  kRestoreUserDefaults = 7,
  kSaveAndReset = 9,
  kResetWithoutSaving = 10,
  kOpenBiosUpdate = 39,
};

}  // namespace orvo
