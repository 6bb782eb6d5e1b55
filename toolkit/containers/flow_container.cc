/*
 * Holds the children in a content view inside the label view and turns keys into queries on the
 * order of focus. A drop passes the layout's new order on to that focus order, so later queries
 * follow what the user sees.
 */
#include "toolkit/containers/flow_container.h"

#include "toolkit/containers/focus_search.h"

namespace orvo {
namespace {

// Tab gets no query, so OnKeyAction refuses it and OnEvent posts it on.
std::optional<FocusQuery> QueryFor(KeyAction action) {
  if (const std::optional<Direction> direction = DirectionOf(action)) {
    return direction == Direction::kForward ? FocusQuery::kNext : FocusQuery::kPrevious;
  }
  if (action == KeyAction::kHome) return FocusQuery::kFirstEnabled;
  if (action == KeyAction::kEnd) return FocusQuery::kLastEnabled;
  return std::nullopt;
}

}  // namespace

CFlowContainer::CFlowContainer(CViewNode& parent)
    : CControl(parent),
      content_(CViewNode::Create(GetLabelView())),
      layout_(InstallLayout<CFlowLayout>(content_)) {}

void CFlowContainer::ApplyProperties(PropertyList list) {
  CControl::ApplyProperties(list);
  SetLayoutSpacing(layout_, style().start, style().gap);
  content_.RunLayout();
}

void CFlowContainer::OnWidthChanged() {
  FitLabelWidth();
  // The content copies the label view's width, so the label view has to be fitted first.
  content_.SetWidth(GetLabelView().GetWidth());
}

void CFlowContainer::OnHeightChanged() {
  FitLabelHeight();
  content_.SetHeight(GetLabelView().GetHeight());
}

void CFlowContainer::OnPrimaryUp(const PointerEvent& /*event*/) {
  if (layout_.Drop() != nullptr) ReorderFocusRange(layout_.GetOrder());
}

bool CFlowContainer::OnKeyAction(KeyAction action) {
  const std::optional<FocusQuery> query = QueryFor(action);
  return query && MoveFocusTo(FindFocusable(*query));
}

// Most children post these keys as events, and dropping those would trap the focus in here.
void CFlowContainer::OnEvent(WidgetEvent event) {
  if (KeyOf(event) == KeyAction::kNone) return CControl::OnEvent(event);
  if (!OnKeyAction(KeyOf(event))) GetView().PostEvent(event);
}

}  // namespace orvo
