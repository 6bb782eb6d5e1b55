#include "setup_app/tree/widget_factory.h"

#include "toolkit/render/screen.h"

namespace orvo {
namespace {

template <typename Widget>
CControl& Make(CViewNode& parent) {
  return MakeViewObject<Widget>(parent);
}

struct WidgetClass {
  LayoutType layout;
  CControl& (*make)(CViewNode& parent);
};

constexpr WidgetClass kWidgetClasses[] = {
    {LayoutType::kPage, Make<CControl>},
};

}  // namespace

CControl* CreateNodeWidget(const PageNode& node, CViewNode& parent) {
  for (const WidgetClass& widget_class : kWidgetClasses) {
    if (widget_class.layout == node.layout) return &widget_class.make(parent);
  }
  return nullptr;
}

void CreateTreeWidgets(PageNode& tree) {
  if (!tree.widget && tree.parent == nullptr) {
    tree.widget = CreateNodeWidget(tree, CScreen::Instance().GetView());
  } else if (!tree.widget && tree.parent->widget) {
    tree.widget = CreateNodeWidget(tree, tree.parent->widget->GetContentView());
  }
  if (!tree.widget || tree.children.empty()) return;
  const LayoutHold hold(tree.widget->GetContentView());
  for (const Ref<PageNode>& child : tree.children) CreateTreeWidgets(*child);
}

void DetachNodeWidget(PageNode& node) {
  const Ref<CViewNode> view = ViewOf(node);
  if (!view) return;
  ForgetTreeWidgets(node);
  if (CViewNode* parent = view->GetParent()) parent->RemoveChild(*view);
}

void ForgetTreeWidgets(PageNode& tree) {
  ForEachNode(tree, [](PageNode& node) {
    if (node.widget) node.widget->BindRecord(nullptr);
    node.widget = nullptr;
  });
}

}  // namespace orvo
