// The tree of a form's questions from which favourites are picked. A link is a branch that holds
// the questions of the form that it leads to.
#pragma once

#include "setup_app/tree/page_table.h"

namespace orvo {

// The board's forms at the top that have a tree, in the order of their tabs.
std::vector<PageRecord*> TreeMapPages();

// Adds a node after this line for each question, and below it those of its branch.
void AddFormFavoriteNodes(PageNode& parent, const PageRecord& page, const PageDescriptor& line);

// Like that of the question's row, except that a question which can only be read can be picked.
ControlState PickingState(PageNode& node);

}  // namespace orvo
