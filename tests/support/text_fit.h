// Finds the texts on the screen that a person could not read whole.
#pragma once

#include <string>
#include <vector>

#include "toolkit/view/view_node.h"

namespace orvo::test {

// One line for each text in sight within `view` that is cut off, is broken within a word, leaves
// its control or lies over another text of its page. Rows that scroll out of a list are no fault.
std::vector<std::string> FindTextFaults(CViewNode& view);

}  // namespace orvo::test
