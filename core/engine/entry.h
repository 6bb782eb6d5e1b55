// The engine's start and its release. At load it only prepares itself; nothing is seen until the
// consoles arrive or the platform ends POST.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

// Without its strings the engine still boots the machine, so a failure here is not fatal.
void RegisterOwnStrings();

// After a failure the caller releases the module states, and with them every protocol and event.
EFI_STATUS SetupEngineEntry();

// Frees the parsed forms and the variable cache and clears the console; passes the status on. The
// strings, the setup data and the published protocols stay, so setup can be entered again.
EFI_STATUS ReleaseEngineResources(EFI_STATUS status);

// The default and first handler of HOOK_ENGINE_INIT.
void InitEngineDefaults();

}  // namespace orvo
