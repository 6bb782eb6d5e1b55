// What a page that opens over one of the two modes shares with them: the ground, the maker's mark
// with a title beside it, and the bar at the bottom, which starts at 700.
#pragma once

#include "setup_app/tree/page_table.h"

namespace orvo {

// As BuildPage, with the frame behind the table's own nodes.
Ref<PageNode> BuildFramedPage(PageTable table, Text title);

}  // namespace orvo
