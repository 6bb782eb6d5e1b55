// Once the graphical setup has started, numbers, dates and times are its business. The text-mode
// controls then draw no number and no date, take no input for a number, and take a click anywhere
// on the row of a date or a time.
#pragma once

namespace orvo {

// A handler of HOOK_SETUP_PAGES_INIT.
void InstallGraphicalVariants();

bool UsesGraphicalVariants();

}  // namespace orvo
