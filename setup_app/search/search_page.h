// The page on which settings are searched for, and changed where they are found.
#pragma once

#include "setup_app/tree/page_node.h"

namespace orvo {

// Opens it, if one of the two modes is shown.
void OnF9Key();

}  // namespace orvo
