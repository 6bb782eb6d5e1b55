// F12 saves what the screen shows as a BMP file on a USB drive. It works on every page and over
// every dialog, and leaves them as they were.
#pragma once

namespace orvo {

void OnF12Key();

}  // namespace orvo
