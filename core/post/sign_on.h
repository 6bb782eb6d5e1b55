// The first screen of POST: the logo, or the text screen with its small logo and the messages.
#pragma once

#include "core/logo/graphics_screen.h"

namespace orvo {

void DrawSignOnScreen();

// Asks for the POST password and starts to watch the keys. Only its first call in a boot does.
void SetupPostGraphics();

// Does both as soon as the consoles that each needs have arrived.
void StartPostScreenWhenReady();

// Clears the console and shows the text screen.
void RedrawPostScreen();

// Takes the logo off the screen for the rest of this boot.
void HideLogo();

// Around a prompt: only the logo screen is copied, since the text screen can be drawn again.
Bitmap GrabScreen();
void RestoreScreen(const Bitmap& copy);

// While HOOK_CHECK_POST_PASSWORD runs, a password prompt of ours calls this before it draws, and
// the screen is restored after the hook if a handler says that it drew. Elsewhere this does
// nothing.
void KeepScreenBeforePrompt();

}  // namespace orvo
