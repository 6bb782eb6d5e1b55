// Makes the widgets of page nodes, and takes them away again.
#pragma once

#include "setup_app/tree/page_node.h"

namespace orvo {

// Null for a layout type that has no class.
CControl* CreateNodeWidget(const PageNode& node, CViewNode& parent);

// Makes those that are missing, parents first. A root's goes on top of the other pages.
void CreateTreeWidgets(PageNode& tree);

// Removes the widgets of the node and of all below it from the screen.
void DetachNodeWidget(PageNode& node);

// Only cuts the ties, so that a widget that is still in a handler reports to nobody.
void ForgetTreeWidgets(PageNode& tree);

}  // namespace orvo
