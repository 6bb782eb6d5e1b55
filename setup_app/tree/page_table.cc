#include "setup_app/tree/page_table.h"

#include <algorithm>

namespace orvo {
namespace {

Ref<PageNode> MakeNode(const PageDescriptor& line) {
  Ref<PageNode> node = MakeNode(line.layout, line.look, line.item);
  node->id = line.id;
  return node;
}

// The rows of a list share their ids, so a parent is sought among the new nodes first.
PageNode& ParentFor(NodeId id, std::span<PageNode* const> made, PageNode& outer) {
  if (!id) return outer;
  const auto found = std::find_if(made.rbegin(), made.rend(),
                                  [id](const PageNode* node) { return node->id == id; });
  return found != made.rend() ? **found : NodeOf(outer, id);
}

}  // namespace

Ref<PageNode> BuildPage(PageTable table) {
  Ref<PageNode> root = MakeNode(table.front());
  if (table.size() > 1) AppendNodes(*root, table.subspan(1));
  return root;
}

PageNode& AppendNodes(PageNode& parent, PageTable table) {
  std::vector<PageNode*> made;
  for (const PageDescriptor& line : table) {
    made.push_back(&AppendChildNode(ParentFor(line.parent, made, parent), MakeNode(line)));
  }
  return *made.front();
}

Ref<PageNode> MakeNode(LayoutType layout, PropertyList look, const ItemDescriptor& item) {
  Ref<PageNode> node = MakeRef<PageNode>();
  node->layout = layout;
  node->properties.assign(look.begin(), look.end());
  static_cast<ItemDescriptor&>(node->item) = item;
  return node;
}

void RemovePageDescriptors(PageNode& page, std::initializer_list<NodeId> ids) {
  for (const NodeId id : ids) {
    PageNode* node = FindNodeById(page, id);
    if (node != nullptr && node->parent != nullptr) RemoveChildNode(*node->parent, *node);
  }
}

void ApplyPropertyTable(PageNode& node, PropertyList changes) {
  for (const PropertyRecord& change : changes) {
    std::erase_if(node.properties,
                  [&change](const PropertyRecord& record) { return record.id == change.id; });
    node.properties.push_back(change);
  }
  if (!node.widget) return;
  node.widget->ApplyProperties(BuildPropertyList(node));
  node.widget->SetState(node.item.state);
}

std::vector<PropertyRecord> BuildPropertyList(const PageNode& node) {
  return ScaleProperties(node.properties);
}

}  // namespace orvo
