// The question that a setup action asks before it acts.
#pragma once

#include "resources/text.h"

namespace orvo {

struct MessageBoxPrompt {
  Text title;
  Text message;
};

// False as well when the box cannot be shown.
bool Confirm(const MessageBoxPrompt& prompt);

}  // namespace orvo
