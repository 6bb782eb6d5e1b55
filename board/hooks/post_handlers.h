// The board's part in the POST screen and the POST keys.
#pragma once

namespace orvo {

// Each takes the prompt off the screen again, the text or the picture, unless the board's switches
// keep it.
void ClearPostMessageLine();
void ClearPostMessageImage();

// Does not return when a module has asked for a reset.
void HandlePendingResetRequest();

// At once if there is console input, else as soon as it arrives.
void SignalConsoleReadyGroup();

void NotifyPostKeyProtocol();

}  // namespace orvo
