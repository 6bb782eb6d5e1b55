// The Advanced Mode window: the bars, the strip of tabs, the help line and the hardware monitor
// around the tab pages.
#pragma once

#include "setup_app/tree/page_node.h"

namespace orvo {

// The nodes of the window that others fill, or open something under.
enum class WindowNode {
  kRoot,
  kTabArea,
  kFormStrip,
  kTabHolder,
  kHelpIcon,
  kHelpLine,
  kMonitorPanel,
};

void BuildAdvancedWindow();

// The window must have been built.
PageNode& NodeOfWindow(WindowNode id);

// Makes the window the current page, on the tab and the row where it was left.
void ShowAdvancedWindow();

// The focus handler of a question's row.
void ShowRowHelp(PageNode& row, bool entered);
// After a driver has changed its forms: a row that went takes its help with it.
void DropHelpOfRemovedRow();

}  // namespace orvo
