/*
 * Lays out the row's widgets in a content view and keeps a highlight with its edge in views of
 * their own. Two flags, one for the focus and one for the pointer, are the reasons to light up;
 * they are set through Light, which repaints only on a change. Keys arrive as events, and those
 * that the row's direction does not cover are posted on.
 */
#include "toolkit/containers/item_row_container.h"

#include "toolkit/containers/focus_search.h"
#include "toolkit/render/screen.h"

namespace orvo {
namespace {

// Above and below the highlight.
constexpr int kHighlightInset = 3;

}  // namespace

CItemRowContainer::CItemRowContainer(CViewNode& parent)
    : CControl(parent),
      highlight_(CViewNode::Create(GetLabelView())),
      edge_(CViewNode::Create(highlight_)),
      content_(CViewNode::Create(GetLabelView())),
      layout_(InstallLayout<CWrapLayout>(content_)) {
  // An open combo box sticks out of its row.
  GetLabelView().SetClipChildren(false);
  highlight_.SetY(kHighlightInset);
  edge_.SetWidth(ScaleX(theme::kFocusEdgeWidth));
  layout_.SetExtentWatcher(*this);
}

void CItemRowContainer::ApplyProperties(PropertyList list) {
  CControl::ApplyProperties(list);
  list.Read(property::kRowDirection, direction_);
  SetLayoutSpacing(layout_, style().start, style().gap);
  layout_.SetFromRight(direction_ == RowDirection::kArrowsFromRight);
  content_.RunLayout();
  // The new spacing or direction may change the extent, on which an automatic height depends.
  OnHeightChanged();
}

void CItemRowContainer::SetState(ControlState state) {
  CControl::SetState(state);
  // Only the pointer's reason goes at once; the focus keeps the row lit until kFocusLost.
  if (!IsEnabled()) Light(holds_pointer_, false);
}

void CItemRowContainer::OnWidthChanged() {
  FitLabelWidth();
  content_.SetWidth(GetLabelView().GetWidth());
  highlight_.SetWidth(GetLabelView().GetWidth());
}

void CItemRowContainer::OnHeightChanged() {
  // With an automatic height it is the other way round: the view follows the label view.
  if (GetView().GetAutoHeight()) {
    GetLabelView().SetHeight(layout_.GetExtent());
  } else {
    FitLabelHeight();
  }
  content_.SetHeight(GetLabelView().GetHeight());
  // A label view 40 high gives a highlight of 34 at y 3; one of 4 gives 0 rather than -2.
  highlight_.SetHeight(std::max(GetLabelView().GetHeight() - 2 * kHighlightInset, 0));
  edge_.SetHeight(highlight_.GetHeight());
}

void CItemRowContainer::OnPointerMove(const PointerEvent& event) {
  CControl::OnPointerMove(event);
  Light(holds_pointer_, IsEnabled());
}

void CItemRowContainer::OnPointerLeave(const PointerEvent& event) {
  CControl::OnPointerLeave(event);
  Light(holds_pointer_, false);
}

bool CItemRowContainer::TakesKey(KeyAction action) const {
  if (action == KeyAction::kTab) return direction_ == RowDirection::kArrowsAndTab;
  return direction_ != RowDirection::kNone &&
         (action == KeyAction::kLeft || action == KeyAction::kRight);
}

void CItemRowContainer::OnEvent(WidgetEvent event) {
  switch (event) {
    case WidgetEvent::kOrderChanged:
      return RestoreOrderAround(GetView());
    case WidgetEvent::kFocusGained:
      Light(holds_focus_, true);
      JoinFocusPath();
      // Comes last, so a handler that hears of it finds the highlight already updated.
      Report({CallbackCode::kRowFocus});
      return;
    case WidgetEvent::kFocusLost:
      Light(holds_focus_, false);
      GetView().PostEvent(event);
      Report({CallbackCode::kRowFocus, kRowLeft});
      return;
    case WidgetEvent::kPointerEntered:
    case WidgetEvent::kPointerLeft:
      return Light(holds_pointer_, event == WidgetEvent::kPointerEntered && IsEnabled());
    default:
      if (!TakesKey(KeyOf(event))) return GetView().PostEvent(event);
      // Tab has no direction of its own and goes forward. The search wraps, so a key that the row
      // takes is not posted on, even at its ends.
      MoveFocusTo(
          FindNeighbourAround(*this, DirectionOf(KeyOf(event)).value_or(Direction::kForward)));
  }
}

void CItemRowContainer::Light(bool& reason, bool on) {
  if (std::exchange(reason, on) != on) UpdateHighlight();
}

void CItemRowContainer::UpdateHighlight() {
  const bool lit = holds_focus_ || holds_pointer_;
  // An image replaces the colours altogether, so tint and edge are not touched here.
  if (const std::optional<ImageReference> image = style().image[Look::kFocused].Get()) {
    if (lit) highlight_.SetImageById(*image);
    return highlight_.SetShowImage(lit);
  }
  const PerLook<Color>& tints = style().background;
  // The focus wins over the pointer. A row that only the pointer is in takes the hover tint, or
  // the focused one if no hover tint is set.
  const Color tint = !holds_focus_ && tints.hover != kNoColor ? tints.hover : tints.focused;
  // Without a tint the edge stays away too.
  const bool tinted = lit && tint != kNoColor;
  const Color edge = holds_focus_ ? theme::kFocusEdge : theme::kHoverEdge;
  highlight_.SetBackgroundColor(tinted ? tint : kNoColor);
  edge_.SetBackgroundColor(tinted ? edge : kNoColor);
}

}  // namespace orvo
