// A boot menu that needs nothing but the text screen and the console.
#pragma once

namespace orvo {

// The default of HOOK_BOOT_MENU_POPUP. The answer goes into BootMenuSelection.
void BootDevicePopup();

}  // namespace orvo
