// Tries BootNext, the boot order and the boot flow's fallback, until one of them does not return.
#pragma once

#include <optional>

#include "platform/uefi/types.h"

namespace orvo {

// Whether this is a quick boot, for which the platform has connected only the first option's
// device.
bool IsFirstOptionOnly();

struct BootOutcome {
  // This is a boot of the first option alone, and that has failed or BootNext names another.
  bool needs_full_boot = false;
  std::optional<EFI_STATUS> launch_status;
  // Nothing booted, and setup is requested as all that is left.
  bool nothing_booted = false;
};

// Unless a full boot is needed, EnterSetupRequested then says whether setup should run before the
// next round.
BootOutcome RunBootSequence();

}  // namespace orvo
