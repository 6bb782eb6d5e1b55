// The cards of the VY Mode page that say what is fitted: processor, memory modules and drives.
#pragma once

#include "setup_app/tree/page_node.h"

namespace orvo {

void BuildInventoryCards(PageNode& page);

}  // namespace orvo
