// The card of the VY Mode page in which the boot options are dragged into another order.
#pragma once

#include "setup_app/tree/page_node.h"

namespace orvo {

void BuildBootPriorityCard(PageNode& page);

// Lists the options of the cached order that can be booted, and forgets what was dragged.
void BuildBootPriorityBar();

// Puts a dragged order into the variable cache, once. The options that the card leaves out keep
// their places.
void CommitVyBootOrder();

}  // namespace orvo
