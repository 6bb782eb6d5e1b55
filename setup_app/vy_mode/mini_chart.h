// The card of the VY Mode page that shows the processor fan's curve and leads to the Z-Fan page.
#pragma once

#include "setup_app/tree/page_node.h"

namespace orvo {

void BuildMiniFanChart(PageNode& page);

// Both take the fan's live record. The second also redraws a chart that has been shown.
void CopyFanCurvesToMiniChart();
void RefreshMiniFanChart();

}  // namespace orvo
