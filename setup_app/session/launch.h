// Starting another program from within the setup.
#pragma once

#include <functional>

#include "platform/uefi/types.h"

namespace orvo {

// Leaves the screen and the pointer to `launch`, and takes them back if that returns, with the
// current page showing. Its status is passed on. Nothing is started while the setup is forced.
EFI_STATUS RunOutsideSetup(const std::function<EFI_STATUS()>& launch);

}  // namespace orvo
