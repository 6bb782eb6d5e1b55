// Finds the platform's dialog override and keeps it supplied with the engine's state.
#pragma once

#include "platform/protocols/dialog_override.h"

namespace orvo {

// The override, ready to take a call; null when the engine is to show its own dialog.
DialogOverrideProtocol* LocateDialogOverride();

// The one that an earlier lookup found, without another.
DialogOverrideProtocol* HeldDialogOverride();

}  // namespace orvo
