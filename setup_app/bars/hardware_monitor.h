// The side panel of the Advanced Mode window, with the board's live readings.
#pragma once

#include "setup_app/tree/page_node.h"

namespace orvo {

// Fills an empty page container, and makes it refresh itself.
void BuildHardwareMonitorPanel(PageNode& panel);

}  // namespace orvo
