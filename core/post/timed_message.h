// A message that POST and the boot show on the text console for a while, and then go on without
// the user, since a machine may have nobody at its console, or no console at all.
#pragma once

#include <string_view>

namespace orvo {

// Returns when its time is up or a key is pressed, and leaves the box on the screen for whatever
// comes next to draw over.
void ShowTimedMessage(std::u16string_view title, std::u16string_view text);

}  // namespace orvo
