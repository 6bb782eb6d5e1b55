// The saves of the graphical setup. When one is blocked or fails the user is told, and the current
// page is shown again.
#pragma once

namespace orvo {

// The settings alone. True when all of them were written.
bool SaveSettings();

// The settings, and then what the pages keep for themselves. True when the settings were written;
// a failure to keep the rest is only told.
bool SaveForExit();

// Ends the main loop, after which the machine is reset.
void LeaveWithReset();

}  // namespace orvo
