// Tells the user that the setup or the boot menu that was asked for at POST could not start, so
// that a key that was read is not simply forgotten, and lets the boot go on; or, where setup is
// all that is left, says so and waits for a key before the next try.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

// Why setup was to run, which decides what comes after it.
enum class SetupCause {
  kAsked,          // By a key, or by a driver: the boot goes on without it.
  kForced,         // The boot flow allows nothing else.
  kNothingBooted,  // No option has booted, and nobody keeps the user out of setup.
};

void ReportSetupUnavailable(EFI_STATUS status, SetupCause cause);

}  // namespace orvo
