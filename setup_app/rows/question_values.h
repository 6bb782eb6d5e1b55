// What the nodes of a question's row show. Each function takes a node whose item has a control.
#pragma once

#include <vector>

#include "setup_app/tree/page_node.h"

namespace orvo {

DisplayValue PromptText(PageNode& node);

// For a one-of, the index among the item's options. A stored value that is none of them gives way
// to the default or else the smallest, in the cache too, so that what is saved is what was shown.
DisplayValue QuestionValue(PageNode& node);

// For a one-of it also brings the item's options up to date.
ValueDescription DescribeQuestion(PageNode& node);

// The texts that a closed box of a one-of reads now: its chosen option's, with no default put in
// its place, and the third of three options, which may be a status to show instead.
std::vector<EFI_STRING_ID> ClosedBoxTexts(const ControlRecord& control);

// Reads the options anew. True when they are no longer those that the item had.
bool BuildOneOfOptions(ItemRecord& item);

// The second also greys a question that can only be read.
ControlState StateByCondition(const ControlRecord& control);
ControlState QuestionState(const ControlRecord& control);

// kNone for a width that no number has.
ValueKind NumberKindOf(const ControlRecord& control);

}  // namespace orvo
