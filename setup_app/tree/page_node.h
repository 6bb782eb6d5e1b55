// Every screen of the graphical setup is a tree of page nodes. A node says which widget shows which
// item in which look; the widget is made when the node is first shown.
//
// A parent keeps its children alive, and a `Ref` its page. A node that goes takes its widget along.
#pragma once

#include <type_traits>
#include <vector>

#include "setup_app/tree/item_record.h"

namespace orvo {

enum class LayoutType : uint8_t {
  kNone,
  kStaticText,
  kButton,
  kToggleSwitch,
  kDropDownList,
  kImagePanel,
  kEditField,
  kComboBox,
  kDial,
  kDateEditor,
  kTimeEditor,
  kProgressBar,
  kSelectableItem,
  kMultiLineEdit,
  kClock,
  kFanCurvePreview,
  kImageLabel,
  kSeparator,
  kAnimatedImage,
  kTransitionImage,
  kImageButton,
  kSplitButton,
  kPage,
  kVerticalList,
  kHorizontalList,
  kItemRow,
  kSlidingPanel,
  kFlow,
  kReorderList,
  kTreeNode,
  kFanCurveChart,
  kDialog,
  kSetupPage,
};

constexpr bool IsPageLayout(LayoutType layout) {
  return layout == LayoutType::kPage || layout == LayoutType::kDialog ||
         layout == LayoutType::kSetupPage;
}

// What the widget has yet to be told. Each level includes those before it.
enum class UpdateLevel : uint8_t { kNone, kState, kText, kDescription, kRebuild };

// A value of any enum. Each page names its nodes in one of its own, so ids never clash.
class NodeId {
 public:
  constexpr NodeId() = default;
  template <typename Enum, typename = std::enable_if_t<std::is_enum_v<Enum>>>
  constexpr NodeId(Enum name)  // NOLINT(google-explicit-constructor)
      : family_(&kFamily<Enum>), number_(static_cast<uint32_t>(name)) {}

  constexpr explicit operator bool() const { return family_ != nullptr; }
  friend constexpr bool operator==(NodeId, NodeId) = default;

 private:
  // Not const, so that no linker folds them into one.
  template <typename Enum>
  static inline char kFamily = 0;

  const char* family_ = nullptr;
  uint32_t number_ = 0;
};

struct PageNode final : BoundRecord, RefCounted, Watched {
  ~PageNode() override;

  NodeId id;
  LayoutType layout = LayoutType::kNone;
  std::vector<PropertyRecord> properties;  // In design units.
  ItemRecord item;

  UpdateLevel update = UpdateLevel::kDescription;
  WeakRef<CControl> widget;

  PageNode* parent = nullptr;
  std::vector<Ref<PageNode>> children;  // In display order.
};

PageNode& AppendChildNode(PageNode& parent, Ref<PageNode> child);
PageNode& InsertChildNode(PageNode& parent, size_t position, Ref<PageNode> child);

// Their widgets go at once, and the nodes unless something else holds them.
void RemoveChildNode(PageNode& parent, PageNode& child);
void RemoveChildNodes(PageNode& parent);

// Takes the page off the screen and lets go of it. Null is allowed.
void FreePageTree(Ref<PageNode>& page);

// The first among the node and its descendants. The second is for nodes that must be there.
PageNode* FindNodeById(PageNode& tree, NodeId id);
PageNode& NodeOf(PageNode& tree, NodeId id);

PageNode* FindNodeByView(PageNode& tree, const CViewNode* view);
PageNode& RootOf(PageNode& node);
bool IsWithin(const PageNode& node, const PageNode& tree);

// Whether it or one of its ancestors is hidden.
bool IsNodeHidden(const PageNode& node);

// The class is that of the node's layout type. Both are null until the node is shown.
template <typename Widget>
Widget* WidgetOf(const PageNode& node) {
  return static_cast<Widget*>(node.widget.get());
}
inline CViewNode* ViewOf(const PageNode& node) {
  return node.widget ? &node.widget->GetView() : nullptr;
}

// Parents first. The visitor must leave the links alone.
template <typename Visitor>
void ForEachNode(PageNode& tree, const Visitor& visit) {
  visit(tree);
  for (const Ref<PageNode>& child : tree.children) ForEachNode(*child, visit);
}

}  // namespace orvo
