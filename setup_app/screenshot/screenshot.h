// F12 saves what the screen shows as a BMP file on a USB drive. It works on every page and over
// every dialog, and leaves them as they were.
#pragma once

namespace orvo {

void OnF12Key();

// For the rest of the session. A reset in the middle of a write could damage the drive.
void StopScreenshots();

}  // namespace orvo
