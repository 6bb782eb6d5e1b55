/*
 * Nests a content view in a scroll view in the label view, and turns requests to show something
 * into a clamped offset. Reveal and RevealFocus work out that offset and hand it to ScrollTo,
 * which places the content at minus the offset, at once or as a child move. A glide of the scroll
 * view and such a child move can both be under way, so both are ended before positions are
 * measured.
 */
#include "toolkit/containers/scrolling_control.h"

#include "toolkit/containers/focus_search.h"
#include "toolkit/render/screen.h"

namespace orvo {

CScrollingControl::CScrollingControl(CViewNode& parent, Axis axis)
    : CControl(parent),
      scroll_(MakeViewObject<CScrollView>(GetLabelView(), axis)),
      content_(CViewNode::Create(scroll_.GetView())) {
  scroll_.SetContent(content_);
}

void CScrollingControl::OnWidthChanged() {
  FitLabelWidth();
  if (!content_.GetAutoWidth()) content_.SetWidth(GetLabelView().GetWidth());
  scroll_.GetView().SetWidth(GetLabelView().GetWidth());
}

void CScrollingControl::OnHeightChanged() {
  FitLabelHeight();
  if (!content_.GetAutoHeight()) content_.SetHeight(GetLabelView().GetHeight());
  scroll_.GetView().SetHeight(GetLabelView().GetHeight());
}

void CScrollingControl::SettleScrolling() {
  scroll_.StopGliding();
  // Otherwise a key that repeats would outrun a move that starts slowly each time.
  FinishChildMove();
}

void CScrollingControl::ScrollTo(int offset, ScrollMotion motion) {
  scroll_.StopGliding();
  StopChildMove();
  offset = std::clamp(offset, 0, scroll_.GetMaxOffset());
  if (motion == ScrollMotion::kAtOnce) {
    content_.SetPosition(axis(), -offset);
  } else if (offset != scroll_.GetOffset()) {
    ScrollChildTo(content_, content_, scroll_.GetView(), -offset, axis(), ScrollEdge::kNear);
  }
}

void CScrollingControl::Reveal(const CViewNode& item, int margin, ScrollMotion motion) {
  SettleScrolling();
  const Rect area = item.GetBounds();
  const int before = viewport().near_edge(axis()) - area.near_edge(axis());
  const int beyond = area.far_edge(axis()) - viewport().far_edge(axis());
  // The margin shrinks where it would push the item's far end out of the window. With a window
  // from 0 to 100, an item from -30 to 40 and a margin of 8, before is 30 and beyond is -60, so
  // the content moves by 38 and the item starts at 8.
  if (before > 0) {
    ScrollTo(scroll_.GetOffset() - std::min(before + margin, std::max(before, -beyond)), motion);
  } else if (beyond > 0) {
    // Of an item that is larger than the window, the start matters more.
    ScrollTo(scroll_.GetOffset() + std::min(beyond + margin, -before), motion);
  }
}

void CScrollingControl::RevealFocus(ScrollMotion motion) {
  CViewNode* focus = FindFocusable(FocusQuery::kFocused);
  const CViewNode* item = ChildHolding(content_, focus);
  if (item == nullptr) return;
  // An item longer than the window cannot be shown whole, so the focused view within it is
  // revealed instead.
  const bool fits = item->GetSize().along(axis()) <= viewport().size().along(axis());
  Reveal(fits ? *item : *focus, Scale(axis(), style().list_gap), motion);
}

bool CScrollingControl::FocusPageEnd(KeyAction action) {
  const bool home = action == KeyAction::kHome;
  if (!MoveFocusTo(FindFocusable(home ? FocusQuery::kFirstEnabled : FocusQuery::kLastEnabled))) {
    return false;
  }
  const bool inside = ChildHolding(content_, FindFocusable(FocusQuery::kFocused)) != nullptr;
  // When the first control lies outside the content, revealing the focus would not bring the
  // content back to its start.
  if (home && !inside) ScrollTo(0, ScrollMotion::kAnimated);
  return true;
}

}  // namespace orvo
