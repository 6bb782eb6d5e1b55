// Waits for the consoles, which the platform connects some time after this driver has loaded.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

// Protocols that are there already are handled before this returns.
EFI_STATUS WatchConsoleProtocols();

// Points the engine's GraphicsOutput at the physical screen, or at nothing.
void LocateGraphicsOutput();

}  // namespace orvo
