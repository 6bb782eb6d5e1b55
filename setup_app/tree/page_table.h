// Pages are tables. A line gives a node's name, its parent, its widget, its look and its item:
//
//   enum class Node { kRoot, kTitle, kOk };
//   constexpr PageDescriptor kGreeting[] = {
//       {Node::kRoot, {}, LayoutType::kDialog, {look::kWholeScreen}},
//       {Node::kTitle, Node::kRoot, LayoutType::kStaticText, {Box{40, 80, 400, 32}, look::kTitle},
//        {.text = Text::kWarning}},
//       {Node::kOk, Node::kRoot, LayoutType::kButton, {Box{40, 140, 130, 36}},
//        {.text = Text::kOk, .on_activate = ShowCurrentPage}},
//   };
//
// A parent comes before its children. A node that nothing refers to needs no name: write `{}`.
#pragma once

#include <span>

#include "setup_app/looks.h"
#include "setup_app/tree/page_node.h"

namespace orvo {

struct PageDescriptor {
  NodeId id;
  NodeId parent;
  LayoutType layout;
  Properties look;
  ItemDescriptor item = {};
};

using PageTable = std::span<const PageDescriptor>;

// The first line is the root.
Ref<PageNode> BuildPage(PageTable table);

// Adds the lines to a tree, as for each row of a list. Those without a parent go under `parent`,
// and the first is returned. ApplyNodeUpdate gives them their widgets.
PageNode& AppendNodes(PageNode& parent, PageTable table);
inline PageNode& AppendNodes(PageNode& parent, const PageDescriptor& line) {
  return AppendNodes(parent, PageTable(&line, 1));
}

// A node without a parent, for a tree that is made in code.
Ref<PageNode> MakeNode(LayoutType layout, PropertyList look, const ItemDescriptor& item = {});

// Drops the nodes of these lines, with all below them, from a page that was built from them.
void RemovePageDescriptors(PageNode& page, std::initializer_list<NodeId> ids);

// Overrides some of the node's properties, also in a widget that it has already.
void ApplyPropertyTable(PageNode& node, PropertyList changes);

// The node's properties in the pixels of the screen.
std::vector<PropertyRecord> BuildPropertyList(const PageNode& node);

}  // namespace orvo
