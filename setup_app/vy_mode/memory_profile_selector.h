// The card of the VY Mode page that chooses the memory's overclocking profile. A choice goes to the
// board at once, whether or not the settings are saved.
#pragma once

#include "setup_app/tree/page_node.h"

namespace orvo {

void BuildMemoryProfileSelector(PageNode& page);

// Shows the board's present choice or, after the defaults were loaded, none.
void ShowMemoryProfile(bool force_disabled = false);

}  // namespace orvo
