// What happens when the user changes a question or presses one: the value goes into the variable
// cache, the question's driver has its say, and the rows follow.
#pragma once

#include "setup_app/tree/page_node.h"

namespace orvo {

void OnQuestionActivated(PageNode& node, const DisplayValue& value);

}  // namespace orvo
