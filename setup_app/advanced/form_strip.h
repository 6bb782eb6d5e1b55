// The strip of tabs across the Advanced Mode window: a button for each form at the top.
#pragma once

#include "setup_app/tree/page_node.h"

namespace orvo {

void BuildFormList();

// Null when the page has no button. The first is null for an empty strip.
PageNode* FirstStripEntry();
PageNode* FindStripEntry(PageNumber page);

// Marks the button under which the page is found, as if the focus had last been there.
void SelectFormOfPage(PageRecord& page);

}  // namespace orvo
