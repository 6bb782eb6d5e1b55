// The Z-Fan page: a profile for each fan, or a curve of the user's own. A choice reaches the fan at
// once, and is stored with the other settings.
#pragma once

namespace orvo {

// Builds it anew from the board's records, over the current page.
void OpenZFanPage();

}  // namespace orvo
