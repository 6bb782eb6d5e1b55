// The messages that POST and the boot show in a box on the text console: most for a while, after
// which they go on without the user, since a machine may have nobody at its console, or no console
// at all; and those after which nothing can go on, until a key.
#pragma once

#include "core/strings/console_wording.h"

namespace orvo {

// Returns when its time is up or a key is pressed, and leaves the box on the screen for whatever
// comes next to draw over.
void ShowTimedMessage(Text title, const Wording& text);

// `look` may read the key that ends the wait before it is taken.
void ShowMessageUntilKey(Text title, const Wording& text, void (*look)() = nullptr);

}  // namespace orvo
