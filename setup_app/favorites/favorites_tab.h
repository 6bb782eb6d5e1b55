// The tab of the Advanced Mode window that shows the favourites as live rows.
#pragma once

#include "setup_app/tree/page_node.h"

namespace orvo {

// Gives the tab's list a row for each favourite. While they are the same, the rows stay.
void BuildFavoritesTab(PageNode& list);

}  // namespace orvo
