// The dialog of the update over the Internet. It shows one panel at a time: the connection type,
// the PPPoE account, the fixed addresses, the latest file, or the result.
#pragma once

#include <string_view>

#include "resources/text.h"

namespace orvo {

// Builds it anew, and asks for the connection type.
void OpenConnectionPage();

// Closes it. What was typed for PPPoE goes with it.
void BackToCurrentPage();

// Says on the screen, at once, why the dialog will not answer for a while.
void ShowWaiting(Text reason);

// Each ends such a wait, and drops the keys that were typed during it. The result's OK leads back
// to the choice of the connection type.
void ShowLatestFilePanel(std::u16string_view name);
void ShowResultPanel(Text title, Text message);
void ShowResultPanel(Text title, std::u16string_view message);

}  // namespace orvo
