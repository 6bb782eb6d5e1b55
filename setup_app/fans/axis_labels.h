// The degrees below a fan's plot, and the per cent to the left of it.
#pragma once

#include "setup_app/tree/page_table.h"

namespace orvo {

// One label for each `step` degrees and per cent.
void AppendAxisLabels(PageNode& parent, Box plot, int step);

}  // namespace orvo
