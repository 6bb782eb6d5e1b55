// The card of the VY Mode page that chooses the performance mode. The choice stays here until the
// settings are saved or the page is left.
#pragma once

#include "setup_app/tree/page_node.h"

namespace orvo {

void BuildPerformanceSelector(PageNode& page);

// Takes over the board's mode.
void ReadPerformanceMode();
void ShowPerformanceMode();

// Hands the choice to the board.
void StorePerformanceMode();

// It makes way for a long list of boot options.
void HidePerformanceSelector(bool hidden);

}  // namespace orvo
