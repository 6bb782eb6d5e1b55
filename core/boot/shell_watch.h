// Notices when a booted program turns out to be a shell, and gives it a clean text console.
#pragma once

namespace orvo {

void WatchShellStart();
void StopShellWatch();

}  // namespace orvo
