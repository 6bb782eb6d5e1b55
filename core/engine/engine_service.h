// The engine service protocol, through which platform drivers share the POST keys with us.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

// The second handler of HOOK_ENGINE_INIT. It also looks up the board's boot policy, and returns
// the result of that.
EFI_STATUS InstallEngineProtocol();

}  // namespace orvo
