// POST asks for the password of each locked drive, once in a boot. A drive that stays locked does
// not stop the boot.
#pragma once

#include "platform/protocols/hdd_security.h"

namespace orvo {

// A handler of HOOK_CHECK_POST_PASSWORD: sees to the drives that are ready, and from then on to
// each that comes. It answers false, as the prompts bring back the screen themselves.
bool RegisterHddSecurityNotify();

void HddUnlockAtPost();
void HddUnlockPrompt(HddSecurityEntry& entry);

}  // namespace orvo
