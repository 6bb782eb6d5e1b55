// "General Help": the list of the keys.
#pragma once

namespace orvo {

void OpenKeyHelp();

}  // namespace orvo
