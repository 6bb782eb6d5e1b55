// The pop-up that sets the clock. Its fields follow the clock until one of them is edited.
#pragma once

namespace orvo {

void OpenDateTimePopup();

}  // namespace orvo
