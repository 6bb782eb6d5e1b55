// The pop-up that boots a device at once, without saving.
#pragma once

namespace orvo {

void OpenBootMenuPopup();

}  // namespace orvo
