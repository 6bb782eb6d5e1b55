#include "setup_app/tree/page_node.h"

#include <algorithm>

#include "platform/runtime/image.h"
#include "setup_app/tree/widget_factory.h"

namespace orvo {
namespace {

template <typename Predicate>
PageNode* FindNode(PageNode& tree, const Predicate& matches) {
  if (matches(tree)) return &tree;
  for (const Ref<PageNode>& child : tree.children) {
    if (PageNode* found = FindNode(*child, matches)) return found;
  }
  return nullptr;
}

}  // namespace

PageNode::~PageNode() {
  ForgetWatchers();
  DetachNodeWidget(*this);
  for (const Ref<PageNode>& child : children) child->parent = nullptr;
}

PageNode& AppendChildNode(PageNode& parent, Ref<PageNode> child) {
  return InsertChildNode(parent, parent.children.size(), std::move(child));
}

PageNode& InsertChildNode(PageNode& parent, size_t position, Ref<PageNode> child) {
  child->parent = &parent;
  const auto place = parent.children.begin() + static_cast<ptrdiff_t>(position);
  return **parent.children.insert(place, std::move(child));
}

void RemoveChildNode(PageNode& parent, PageNode& child) {
  const Ref<PageNode> held = &child;
  const auto is_child = [&child](const Ref<PageNode>& node) { return node.get() == &child; };
  if (std::erase_if(parent.children, is_child) == 0) return;
  child.parent = nullptr;
  DetachNodeWidget(child);
}

void RemoveChildNodes(PageNode& parent) {
  std::optional<LayoutHold> hold;
  if (parent.widget) hold.emplace(parent.widget->GetContentView());
  while (!parent.children.empty()) RemoveChildNode(parent, *parent.children.back());
}

void FreePageTree(Ref<PageNode>& page) {
  if (const Ref<PageNode> freed = std::exchange(page, nullptr)) DetachNodeWidget(*freed);
}

PageNode* FindNodeById(PageNode& tree, NodeId id) {
  return FindNode(tree, [id](const PageNode& node) { return node.id == id; });
}

PageNode& NodeOf(PageNode& tree, NodeId id) {
  PageNode* node = FindNodeById(tree, id);
  if (node == nullptr) Halt("A page lacks one of its nodes");
  return *node;
}

PageNode* FindNodeByView(PageNode& tree, const CViewNode* view) {
  if (view == nullptr) return nullptr;
  return FindNode(tree, [view](const PageNode& node) { return ViewOf(node) == view; });
}

PageNode& RootOf(PageNode& node) { return node.parent != nullptr ? RootOf(*node.parent) : node; }

bool IsWithin(const PageNode& node, const PageNode& tree) {
  return &node == &tree || (node.parent != nullptr && IsWithin(*node.parent, tree));
}

bool IsNodeHidden(const PageNode& node) {
  return node.item.state == ControlState::kHidden ||
         (node.parent != nullptr && IsNodeHidden(*node.parent));
}

}  // namespace orvo
