#include "setup_app/tree/binding.h"

#include <algorithm>

#include "core/strings/hii_strings.h"
#include "setup_app/tree/event_hub.h"
#include "setup_app/tree/item_values.h"
#include "setup_app/tree/page_table.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/widget_factory.h"
#include "toolkit/application/application.h"
#include "toolkit/containers/focus_search.h"

namespace orvo {
namespace {

constexpr LayoutType kInteractiveLayouts[] = {
    LayoutType::kButton,      LayoutType::kToggleSwitch,   LayoutType::kDropDownList,
    LayoutType::kEditField,   LayoutType::kComboBox,       LayoutType::kClock,
    LayoutType::kImageButton, LayoutType::kSelectableItem, LayoutType::kSplitButton,
    LayoutType::kTreeNode};

// A container that reports would keep the keys from those around it.
bool ReportsEvents(const PageNode& node) {
  const ItemRecord& item = node.item;
  return node.layout != LayoutType::kPage || node.parent == nullptr || item.on_tick ||
         item.on_escape || item.on_key;
}

// The focus list is the top page's alone.
void RegisterNodeForFocus(PageNode& node, bool hidden) {
  CViewNode* view = ViewOf(node);
  if (view == nullptr || !view->GetSelectable()) return;
  if (Session().last_shown_page != &RootOf(node)) return;
  const bool enabled = !hidden && node.item.state == ControlState::kNormal;
  CGuiApplication::Instance().RegisterFocusable(*view, enabled);
}

void RegisterBranchForFocus(PageNode& node, bool hidden) {
  hidden |= node.item.state == ControlState::kHidden;
  RegisterNodeForFocus(node, hidden);
  for (const Ref<PageNode>& child : node.children) RegisterBranchForFocus(*child, hidden);
}

void BuildWidgets(PageNode& node) {
  DetachNodeWidget(node);
  CreateTreeWidgets(node);
  FillTreeWidgets(node);
}

// A new widget is its parent's last, wherever its node stands. Each child is attached again, so
// that it keeps what its layout gives it, such as being draggable.
void PutWidgetsInOrder(PageNode& parent) {
  std::vector<CViewNode*> order;
  for (const Ref<PageNode>& child : parent.children) {
    if (CViewNode* view = ViewOf(*child)) order.push_back(view);
  }
  CViewNode& content = parent.widget->GetContentView();
  content.ReorderChildren(order);
  if (CLayoutManager* layout = content.GetLayoutClient()) {
    for (CViewNode* view : order) {
      layout->DetachChild(content, *view);
      layout->AttachChild(content, *view);
    }
    content.RunLayout();
  }
  if (parent.layout == LayoutType::kReorderList) ApplyNodeText(parent);
}

void ApplyLevel(PageNode& node) {
  switch (std::exchange(node.update, UpdateLevel::kNone)) {
    case UpdateLevel::kDescription:
      return ApplyNodeValueDescription(node);
    case UpdateLevel::kText:
      ApplyNodeText(node);
      [[fallthrough]];
    case UpdateLevel::kState:
      return ApplyNodeState(node);
    default:
      return;
  }
}

// True when the node got a new widget.
bool UpdateBranch(PageNode& node) {
  if (!node.widget || node.update == UpdateLevel::kRebuild) {
    BuildWidgets(node);
    return static_cast<bool>(node.widget);
  }
  ApplyLevel(node);
  if (node.children.empty() || node.item.state == ControlState::kHidden) return false;

  const LayoutHold hold(node.widget->GetContentView());
  bool any_new = false;
  for (const Ref<PageNode>& child : node.children) any_new |= UpdateBranch(*child);
  if (any_new) PutWidgetsInOrder(node);
  return false;
}

void UpdateNow(PageNode& node, UpdateLevel level) {
  RaiseUpdateLevel(node, level);
  if (node.widget) ApplyNodeUpdate(node);
}

}  // namespace

void ApplyNodeUpdate(PageNode& tree) {
  PageNode* parent = tree.parent;
  if (!(parent != nullptr ? parent : &tree)->widget) return;
  if (UpdateBranch(tree) && parent != nullptr) PutWidgetsInOrder(*parent);
}

void MarkNodeDirty(PageNode& tree) {
  ForEachNode(tree, [](PageNode& node) {
    RaiseUpdateLevel(node, node.item.describe ? UpdateLevel::kDescription : UpdateLevel::kText);
  });
}

void RefreshNodes(PageNode& tree) {
  MarkNodeDirty(tree);
  ApplyNodeUpdate(tree);
}

void SetNodeValue(PageNode& node, DisplayValue value) {
  node.item.value = std::move(value);
  UpdateNow(node, UpdateLevel::kText);
}

void SetNodeText(PageNode& node, Text text) {
  node.item.text = text;
  SetNodeValue(node, {});
}

void SetNodeHiiText(Text string, std::u16string_view text, PageNode& node) {
  SetHiiStringFormat(OwnPackage(), StringId(string), u"%s", text);
  SetNodeText(node, string);
}

void SetNodeHiiText(Text string, std::u16string_view text, PageNode& tree, NodeId node) {
  SetNodeHiiText(string, text, NodeOf(tree, node));
}

void SetNodeState(PageNode& node, ControlState state) {
  node.item.state = state;
  UpdateNow(node, UpdateLevel::kState);
}

bool FocusNode(const PageNode& node) {
  CViewNode* view = ViewOf(node);
  return view != nullptr && !IsNodeHidden(node) &&
         MoveFocusTo(FindFocusableIn(*view, Direction::kForward));
}

void RegisterTreeForFocus(PageNode& tree) { RegisterBranchForFocus(tree, IsNodeHidden(tree)); }

void UpdateNodeTree(PageNode& tree, UpdatePass pass) {
  if (!tree.widget) return;
  if (pass == UpdatePass::kBind) {
    BindNodeWidget(tree);
  } else {
    tree.update = UpdateLevel::kNone;
    ApplyNodeValueDescription(tree);
  }
  if (tree.children.empty()) return;
  const LayoutHold hold(tree.widget->GetContentView());
  for (const Ref<PageNode>& child : tree.children) UpdateNodeTree(*child, pass);
}

void FillTreeWidgets(PageNode& tree) {
  if (!tree.widget) return;
  const InvalidationHold paint_once(tree.widget->GetView());
  const LayoutHold lay_out_once(tree.widget->GetContentView());
  UpdateNodeTree(tree, UpdatePass::kBind);
  UpdateNodeTree(tree, UpdatePass::kDescribe);
}

void BindNodeWidget(PageNode& node) {
  if (!node.widget) return;
  node.widget->BindRecord(&node);
  node.widget->ApplyProperties(BuildPropertyList(node));
  if (ReportsEvents(node)) node.widget->SetCallback(OnWidgetEvent);
}

void ApplyNodeValueDescription(PageNode& node) {
  if (!node.widget) return;
  if (node.item.describe) {
    ValueDescription description = DescribeItemValue(node);
    node.widget->SetValueStorageKind(StorageKindOf(description, ValueKindOf(node)));
    node.widget->SetValue(std::move(description));
  }
  ApplyNodeText(node);
  ApplyNodeInteractive(node);
  ApplyNodeState(node);
}

void ApplyNodeText(PageNode& node) {
  if (!node.widget) return;
  DisplayValue value = GetItemText(node);
  if (!value) return;
  node.item.shown = value;
  node.widget->SetValueKind(ValueKindOf(node));
  node.widget->SetDisplayValue(std::move(value));
}

void ApplyNodeInteractive(PageNode& node) {
  if (!node.widget) return;
  const bool usual =
      std::count(std::begin(kInteractiveLayouts), std::end(kInteractiveLayouts), node.layout) != 0;
  const PropertyList look = node.properties;
  node.widget->SetSelectable(look.Find(property::kSelectable).value_or(usual));
}

void ApplyNodeState(PageNode& node) {
  if (!node.widget) return;
  node.item.state = GetItemCondition(node);
  const bool changed = node.widget->GetState() != node.item.state;
  node.widget->SetState(node.item.state);
  if (changed) return RegisterTreeForFocus(node);
  RegisterNodeForFocus(node, IsNodeHidden(node));
}

}  // namespace orvo
