// The rows of a whole form.
#pragma once

#include "setup_app/tree/page_node.h"

namespace orvo {

// Gives the list a row for each of the page's controls, and for each element of its templates. Rows
// that are still true stay as they are, and so do those that come before the first question.
void BuildFormPageNodes(PageNode& form, const PageRecord& page);

// The rows that a template question stands for now.
std::vector<Ref<PageNode>> BuildControlRowNodes(const ControlRecord& question);

}  // namespace orvo
