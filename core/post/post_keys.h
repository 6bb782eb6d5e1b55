// The keys of POST: DEL, F2 or '.' for setup, F8 for the boot menu, TAB for the text screen, and
// the hot keys. A key only leaves its wish in the engine's state; the end of POST acts on it.
#pragma once

#include "platform/uefi/event.h"

namespace orvo {

// The default and first handler of HOOK_CHECK_POST_KEYS. Once a key has made a wish it reads no
// more of them.
EFI_STATUS CheckPostKeys();

void HookCheckPostKeys();

// Runs the hook again and again for as long as the event lives.
EFI_STATUS StartPostKeyTimer(Event& timer, uint64_t period);

// Whether a key or a driver has asked for setup or for a boot flow.
bool IsPostRequestPending();

}  // namespace orvo
