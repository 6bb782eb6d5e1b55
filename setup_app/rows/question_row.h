// The row of one question: its prompt, the board's readouts if it has any, and its value. The
// forms, the favourites and the search all show the same rows, and each is live.
#pragma once

#include "setup_app/tree/page_node.h"

namespace orvo {

struct RowVariant {
  int width = 814;  // In design units; that of a row in the Advanced Mode window.
  bool with_readouts = true;
  bool with_help = true;  // The focus puts the question's help into the window's help line.
};

// Null for a control that makes no row.
Ref<PageNode> BuildQuestionRow(ControlRecord& control, const RowVariant& variant = {});

// The same at the end of a vertical list.
void AddQuestionRowNodes(PageNode& list, ControlRecord& control, const RowVariant& variant = {});

// The node that shows a control's value. Null for a type that has no widget for it.
Ref<PageNode> MapControlToWidget(ControlRecord& control);

}  // namespace orvo
