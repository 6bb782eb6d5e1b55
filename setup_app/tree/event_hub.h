// Where every widget reports what the user did. The hub only finds the item's handler for it; what
// a page does stands in that page's own table.
#pragma once

#include "toolkit/widgets/control_callback.h"

namespace orvo {

// The record is a PageNode, or null once that has let go of the widget.
void OnWidgetEvent(BoundRecord* record, ControlReport& report);

// Runs the key's entry of the hot-key table. False when it has none.
bool DispatchHotkey(const KeyData& key);

}  // namespace orvo
