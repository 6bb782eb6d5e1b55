#include "setup_app/tree/widget_factory.h"

#include "setup_app/fans/fan_curve_chart.h"
#include "toolkit/containers/dialog_container.h"
#include "toolkit/containers/flow_container.h"
#include "toolkit/containers/horizontal_list_container.h"
#include "toolkit/containers/item_row_container.h"
#include "toolkit/containers/page_container.h"
#include "toolkit/containers/reorder_list_container.h"
#include "toolkit/containers/setup_page_container.h"
#include "toolkit/containers/sliding_panel_container.h"
#include "toolkit/containers/tree_node_container.h"
#include "toolkit/containers/vertical_list_container.h"
#include "toolkit/render/screen.h"
#include "toolkit/widgets/animated_image.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/clock_display.h"
#include "toolkit/widgets/combo_box.h"
#include "toolkit/widgets/date_editor.h"
#include "toolkit/widgets/dial.h"
#include "toolkit/widgets/drop_down_list.h"
#include "toolkit/widgets/edit_field.h"
#include "toolkit/widgets/fan_curve_preview.h"
#include "toolkit/widgets/image_button.h"
#include "toolkit/widgets/image_label.h"
#include "toolkit/widgets/image_panel.h"
#include "toolkit/widgets/multi_line_edit.h"
#include "toolkit/widgets/progress_bar.h"
#include "toolkit/widgets/selectable_item.h"
#include "toolkit/widgets/separator.h"
#include "toolkit/widgets/split_button.h"
#include "toolkit/widgets/static_text.h"
#include "toolkit/widgets/time_editor.h"
#include "toolkit/widgets/toggle_switch.h"
#include "toolkit/widgets/transition_image.h"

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
    {LayoutType::kStaticText, Make<CStaticText>},
    {LayoutType::kButton, Make<CButton>},
    {LayoutType::kToggleSwitch, Make<CToggleSwitch>},
    {LayoutType::kDropDownList, Make<CDropDownList>},
    {LayoutType::kImagePanel, Make<CImagePanel>},
    {LayoutType::kEditField, Make<CEditField>},
    {LayoutType::kComboBox, Make<CComboBox>},
    {LayoutType::kDial, Make<CDial>},
    {LayoutType::kMultiLineEdit, Make<CMultiLineEdit>},
    {LayoutType::kDateEditor, Make<CDateEditor>},
    {LayoutType::kTimeEditor, Make<CTimeEditor>},
    {LayoutType::kProgressBar, Make<CProgressBar>},
    {LayoutType::kSelectableItem, Make<CSelectableItem>},
    {LayoutType::kClock, Make<CClockDisplay>},
    {LayoutType::kFanCurveChart, Make<CFanCurveChart>},
    {LayoutType::kFanCurvePreview, Make<CFanCurvePreview>},
    {LayoutType::kImageLabel, Make<CImageLabel>},
    {LayoutType::kSeparator, Make<CSeparator>},
    {LayoutType::kAnimatedImage, Make<CAnimatedImage>},
    {LayoutType::kTransitionImage, Make<CTransitionImage>},
    {LayoutType::kImageButton, Make<CImageButton>},
    {LayoutType::kSplitButton, Make<CSplitButton>},
    {LayoutType::kPage, Make<CPageContainer>},
    {LayoutType::kVerticalList, Make<CVerticalListContainer>},
    {LayoutType::kHorizontalList, Make<CHorizontalListContainer>},
    {LayoutType::kItemRow, Make<CItemRowContainer>},
    {LayoutType::kSlidingPanel, Make<CSlidingPanelContainer>},
    {LayoutType::kFlow, Make<CFlowContainer>},
    {LayoutType::kReorderList, Make<CReorderListContainer>},
    {LayoutType::kTreeNode, Make<CTreeNodeContainer>},
    {LayoutType::kDialog, Make<CDialogContainer>},
    {LayoutType::kSetupPage, Make<COrvoSetupPageContainer>},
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
  const InvalidationHold paint_once(tree.widget->GetView());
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
