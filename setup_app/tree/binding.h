// Keeps widgets in step with their nodes. Whoever changes what an item shows raises the node's
// update level, and ApplyNodeUpdate, which every ShowPageNode runs, tells the widgets.
#pragma once

#include "setup_app/tree/page_node.h"

namespace orvo {

// Gives new nodes their widgets, and applies and clears the levels of a tree. What lies below a
// hidden node waits until that is shown. Does nothing for a page that has never been shown.
void ApplyNodeUpdate(PageNode& tree);

inline void RaiseUpdateLevel(PageNode& node, UpdateLevel level) {
  node.update = std::max(node.update, level);
}

// Every item of the tree is to be asked again.
void MarkNodeDirty(PageNode& tree);

// Both of these in one.
void RefreshNodes(PageNode& tree);

// Each changes the item and, if the node is on the screen, the widget.
void SetNodeValue(PageNode& node, DisplayValue value);
void SetNodeText(PageNode& node, Text text);
// Writes the text into the string in every language, and shows the string in the node.
void SetNodeHiiText(Text string, std::u16string_view text, PageNode& node);
void SetNodeHiiText(Text string, std::u16string_view text, PageNode& tree, NodeId node);
void SetNodeState(PageNode& node, ControlState state);

// The focus goes to the node's widget or, for a container, to where it last was in there. False
// when nothing in it can take the focus.
bool FocusNode(const PageNode& node);

// Lists the tree's widgets for the focus; those that are hidden or grey as disabled.
void RegisterTreeForFocus(PageNode& tree);

// The steps of an update. Each does nothing for a node without a widget.

enum class UpdatePass { kBind, kDescribe };
void UpdateNodeTree(PageNode& tree, UpdatePass pass);
// Both passes over widgets that were just made, after which the branch is laid out and painted
// once, as a whole.
void FillTreeWidgets(PageNode& tree);

void BindNodeWidget(PageNode& node);
void ApplyNodeValueDescription(PageNode& node);
void ApplyNodeText(PageNode& node);
// By the layout type, unless the node has property::kSelectable.
void ApplyNodeInteractive(PageNode& node);
void ApplyNodeState(PageNode& node);

}  // namespace orvo
