// Arranges the pages of the board's forms when the graphical setup first starts.
#pragma once

namespace orvo {

// The default and first handler of HOOK_SETUP_PAGES_INIT.
void FilterSetupPages();

}  // namespace orvo
