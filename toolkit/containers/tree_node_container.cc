/*
 * Shows one node of a tree and moves the focus through the nodes in reading order. Child nodes are
 * views in the content view, beside the title, and opening or closing shows or hides them there;
 * no separate list of nodes is kept, so the Find methods walk the views. Keys, clicks and
 * broadcast events end in SetExpanded, in a focus move or in the activation report. Painting and
 * hit testing of the trailing area share TitleRow, so what is drawn and what reacts stay in step.
 */
#include "toolkit/containers/tree_node_container.h"

#include "toolkit/containers/vertical_list_container.h"
#include "toolkit/images/image_cache.h"
#include "toolkit/render/bitmap_surface.h"
#include "toolkit/render/screen.h"
#include "toolkit/values/value_text.h"
#include "toolkit/widgets/default_looks.h"

namespace orvo {
namespace {

// In design units.
constexpr int kTitleHeight = 23;
constexpr int kTrailingWidth = 23;
constexpr int kTrailingMargin = 5;

// The search begins at the parent, so the owner of the view itself is not a result. That lets a
// node ask for its parent node by passing its own view.
template <typename Owner>
Owner* AncestorAs(const CViewNode& view) {
  for (const CViewNode* above = view.GetParent(); above != nullptr; above = above->GetParent()) {
    if (Owner* owner = OwnerAs<Owner>(above)) return owner;
  }
  return nullptr;
}

// The first node that counts, from `view` on through its siblings.
CTreeNodeContainer* NodeFrom(const CViewNode* view, Direction direction) {
  while (view != nullptr) {
    auto* node = OwnerAs<CTreeNodeContainer>(view);
    // The starting view itself can be the answer. Views of other kinds, such as the title, are
    // passed over, as are disabled nodes and those with no height.
    if (node != nullptr && node->IsEnabled() && view->GetHeight() != 0) return node;
    view = direction == Direction::kForward ? view->GetNextSibling() : view->GetPrevSibling();
  }
  return nullptr;
}

void Show(CViewNode& view, bool on) {
  view.SetHitTarget(on);
  // A view that is hidden but still laid out would leave a gap among its siblings.
  view.SetLayoutExempt(!on);
  view.SetVisible(on);
}

}  // namespace

CTreeNodeContainer::CTreeNodeContainer(CViewNode& parent)
    : CControl(parent),
      content_(CViewNode::Create(GetLabelView())),
      layout_(InstallLayout<CTreeLayout>(content_)),
      title_(MakeViewObject<CTextView>(content_)) {
  SetClassId(kClassId);
  title_.SetTextSize(ScaleY(theme::kControlTextSize));
  title_.SetMultiLine(false);
  title_.GetView().SetForegroundColor(theme::kText);
  title_.GetView().SetHeight(ScaleY(kTitleHeight));
  layout_.SetExtentWatcher(*this);
}

PropertyList CTreeNodeContainer::GetDefaultLook() const { return look::kTreeNode; }

void CTreeNodeContainer::ApplyProperties(PropertyList list) {
  CControl::ApplyProperties(list);
  list.Read(property::kExpandable, expandable_);
  list.Read(property::kExpandedImage, expanded_image_);
  list.Read(property::kCollapsedImage, collapsed_image_);
  list.Read(property::kTrailingImage, trailing_image_);
  list.Read(property::kTrailingHoverImage, trailing_hover_image_);
  // The layout places the title's view, so these act on the text within it.
  if (const auto side = list.Find(property::kTextHAlign)) title_.SetHorizontalAlignment(*side);
  if (const auto side = list.Find(property::kTextVAlign)) title_.SetVerticalPlacement(*side);
  if (const auto x = list.Find(property::kTextX)) title_.SetXOffset(*x);
  ApplyFontTo(title_);
  SetLayoutSpacing(layout_, style().start, style().gap);
  content_.RunLayout();
  OnWidthChanged();
  OnHeightChanged();
}

void CTreeNodeContainer::SetDisplayValue(DisplayValue value) {
  CControl::SetDisplayValue(std::move(value));
  // A value that has no text leaves the title as it was.
  if (const auto text = ValueToText(GetDisplayValue(), GetValueKind())) title_.SetText(*text);
}

// Each level is narrower by its indent, so that the right ends of all titles line up.
void CTreeNodeContainer::OnWidthChanged() {
  const CViewNode* parent = GetView().GetParent();
  if (parent == nullptr) return;
  // The width comes from the parent and not from the node's own view, so a repeated call gives the
  // same result. In a parent 300 wide, with a scaled indent of 20, the node gets 280 and a child
  // node in its content gets 260.
  const int width = parent->GetWidth() - ScaleX(CTreeLayout::kIndent);
  GetLabelView().SetWidth(width);
  content_.SetWidth(width);
  title_.GetView().SetWidth(width - title_.GetView().GetX() - ScaleX(kTrailingWidth));
  GetView().SetWidth(width);
}

void CTreeNodeContainer::OnHeightChanged() {
  if (GetView().GetAutoHeight() || GetView().GetAutoSize()) {
    // With an automatic height the label follows what the layout needs, so opening a branch makes
    // the node taller. With a fixed one the label is fitted to the view.
    GetLabelView().SetHeight(layout_.GetExtent());
  } else {
    FitLabelHeight();
  }
  content_.SetHeight(GetLabelView().GetHeight());
}

void CTreeNodeContainer::SetState(ControlState state) {
  // Closing comes before the new state is taken, and setting the same state again leaves an open
  // node open.
  if (state != GetState()) Collapse();
  const auto* parent = AncestorAs<CTreeNodeContainer>(GetView());
  CControl::SetState(state);
  // IsEnabled is asked after the base class has taken the new state. A node in a closed parent
  // stays hidden even when it is enabled, and the parent shows it on opening.
  Show(GetView(), IsEnabled() && (parent == nullptr || parent->expanded_));
}

void CTreeNodeContainer::SetExpanded(bool on) {
  // Moving the focus runs handlers that could drop the last reference to this node, which is still
  // used below.
  const Ref hold(this);
  if (!on && ChildHolding(content_, FindFocusable(FocusQuery::kFocused)) != nullptr) {
    // The focus has to leave the branch before it is hidden, or it would rest on a view that
    // cannot be seen.
    MoveFocusTo(&GetView());
  }
  if (std::exchange(expanded_, on) != on) GetView().MarkDirty();
  const LayoutHold once(content_);
  // This runs even if the node was already in the wanted state, so children added since then are
  // brought into line. The title is left alone, and disabled child nodes stay hidden when the
  // branch opens.
  for (CViewNode& child : content_.children()) {
    const auto* node = OwnerAs<CTreeNodeContainer>(&child);
    if (&child != &title_.GetView() && (node == nullptr || node->IsEnabled())) Show(child, on);
  }
}

CTreeNodeContainer* CTreeNodeContainer::FindPrevNode() const {
  CTreeNodeContainer* node = NodeFrom(GetView().GetPrevSibling(), Direction::kBackward);
  if (node == nullptr) return AncestorAs<CTreeNodeContainer>(GetView());
  // The node just above is the last one shown in the previous sibling's branch. If A is open with
  // A1 and A2, and B follows A, then going back from B leads through A to A2, while A1 has no
  // earlier sibling and leads to A. An open node without shown children is itself the answer.
  while (node->IsOpen()) {
    CTreeNodeContainer* last = NodeFrom(node->content_.GetLastChild(), Direction::kBackward);
    if (last == nullptr) break;
    node = last;
  }
  return node;
}

CTreeNodeContainer* CTreeNodeContainer::FindNextNode() const {
  CTreeNodeContainer* next =
      IsOpen() ? NodeFrom(content_.GetFirstChild(), Direction::kForward) : nullptr;
  // The climb starts with this node's own siblings, then tries those of its parent, and so on.
  // From A2, the last child of A, it finds nothing beside it and goes on to B after A. Past the
  // last node of the tree the result is null.
  for (const CTreeNodeContainer* node = this; next == nullptr && node != nullptr;
       node = AncestorAs<CTreeNodeContainer>(node->GetView())) {
    next = NodeFrom(node->GetView().GetNextSibling(), Direction::kForward);
  }
  return next;
}

CTreeNodeContainer* CTreeNodeContainer::FindNode(Direction direction) const {
  return direction == Direction::kForward ? FindNextNode() : FindPrevNode();
}

bool CTreeNodeContainer::OnKeyAction(KeyAction action) {
  switch (action) {
    case KeyAction::kLeft:
    case KeyAction::kRight:
      if (!expandable_) return CControl::OnKeyAction(action);
      SetExpanded(action == KeyAction::kRight);
      return true;
    case KeyAction::kUp:
    case KeyAction::kDown:
      if (CTreeNodeContainer* node = FindNode(*DirectionOf(action))) MoveFocusTo(&node->GetView());
      // The key counts as handled even at either end of the tree, where the focus stays put.
      return true;
    case KeyAction::kPageUp:
    case KeyAction::kPageDown:
      TurnPage(action == KeyAction::kPageUp ? Direction::kBackward : Direction::kForward);
      return true;
    case KeyAction::kTab:
      return CControl::OnKeyAction(action);
    case KeyAction::kEnter:
      if (IsEnabled()) ActivateTrailingArea();
      return true;
    default:
      return false;
  }
}

// The focus goes to the first node whose title takes a whole page of scrolling to be seen.
void CTreeNodeContainer::TurnPage(Direction direction) {
  const auto* list = AncestorAs<CVerticalListContainer>(GetView());
  if (list == nullptr) return;
  const CScrollView& scroll = list->GetScrollView();
  const Rect window = scroll.GetView().GetBounds();
  const bool forward = direction == Direction::kForward;
  const int room = forward ? scroll.GetMaxOffset() - scroll.GetOffset() : scroll.GetOffset();
  // The step is cut to what is left to scroll. In a window 400 high, at offset 100 of at most 350,
  // it is 250 and not 400.
  const int step = std::min(room, window.height());
  if (step <= 0) return;

  const CTreeNodeContainer* goal = this;
  while (const CTreeNodeContainer* next = goal->FindNode(direction)) {
    goal = next;
    const Rect title = goal->GetTitleView().GetBounds();
    // Bounds are on the screen and reach beyond the window. With the window's bottom at 400 and a
    // step of 250, the first title ending at 650 or lower is taken; if there is none, the last
    // node reached is.
    if ((forward ? title.bottom - window.bottom : window.top - title.top) >= step) break;
  }
  MoveFocusTo(&goal->GetView());
}

void CTreeNodeContainer::OnFocus() {
  CControl::OnFocus();
  MarkTitleRowDirty();
  Report({CallbackCode::kRowFocus, kRowLeft});
}

void CTreeNodeContainer::OnBlur() {
  CControl::OnBlur();
  MarkTitleRowDirty();
}

void CTreeNodeContainer::OnEvent(WidgetEvent event) {
  switch (event) {
    case WidgetEvent::kOrderChanged:
      return RestoreOrderAround(GetView());
    case WidgetEvent::kUp:
    case WidgetEvent::kDown:
      OnKeyAction(KeyOf(event));
      return;
    case WidgetEvent::kRevealFocus:
    case WidgetEvent::kTab:
      return GetView().PostEvent(event);
    case WidgetEvent::kCollapse:
    case WidgetEvent::kExpand:
      return ExpandOrCollapseAll(event == WidgetEvent::kExpand);
    case WidgetEvent::kFocusGained:
      return JoinFocusPath();
    default:
      return;
  }
}

// The event is broadcast over the tree, and its first node takes the focus.
void CTreeNodeContainer::ExpandOrCollapseAll(bool expand) {
  auto* list = AncestorAs<CVerticalListContainer>(GetView());
  if (list != nullptr &&
      NodeFrom(list->GetContentView().GetFirstChild(), Direction::kForward) == this) {
    MoveFocusTo(&GetView());
  }
  SetExpanded(expand);
}

Rect CTreeNodeContainer::TitleRow() const {
  // The row is given in the coordinates of the node's view, and spans the arrow as well as the
  // trailing area.
  return Rect::Of({0, GetTitleView().GetY()}, {GetLabelView().GetWidth(), ScaleY(kTitleHeight)})
      .Moved(GetLabelView().GetPosition());
}

bool CTreeNodeContainer::IsInTrailingArea(Point screen) const {
  // The pointer is on the screen, so the row is moved there first. If the row ends at 300 and the
  // scaled width is 23, the area starts at 277.
  Rect area = TitleRow().Moved(GetView().GetBounds().origin());
  area.left = area.right - ScaleX(kTrailingWidth);
  return area.Contains(screen);
}

void CTreeNodeContainer::OnClick(const PointerEvent& event) {
  // The indent at the left of the label belongs to the arrow and is tested first. A click between
  // it and the trailing area does nothing here.
  if (event.screen.x - GetLabelView().GetAbsX() <= ScaleX(CTreeLayout::kIndent)) {
    if (expandable_) SetExpanded(!expanded_);
  } else if (IsInTrailingArea(event.screen)) {
    ActivateTrailingArea();
  }
}

void CTreeNodeContainer::OnPointerMove(const PointerEvent& event) {
  if (!IsEnabled()) return;
  const bool over = IsInTrailingArea(event.screen);
  // The exchange stores the new value even when the method returns early. The hover test lets the
  // first move over the node through, though the pointer may not be over the trailing area.
  if (std::exchange(over_trailing_, over) == over && IsHovered()) return;
  CControl::OnPointerMove(event);
  MarkTitleRowDirty();
}

void CTreeNodeContainer::OnPointerLeave(const PointerEvent& event) {
  if (!IsEnabled()) return;
  over_trailing_ = false;
  CControl::OnPointerLeave(event);
  MarkTitleRowDirty();
}

// Focus and hover show only on the title row; the branch below it stays as it was.
void CTreeNodeContainer::MarkTitleRowDirty() { GetView().MarkAreaDirty(TitleRow()); }

void CTreeNodeContainer::Draw(CBitmapSurface& surface) {
  DrawFrame(surface);
  // A node without an arrow, focus or hover has nothing to add to its frame.
  if (!expandable_ && !IsFocused() && !IsHovered()) return;
  const Rect row = TitleRow();
  SkCanvas& canvas = surface.canvas(row);
  // Focus wins over hover, so a row that has both gets the focus tint alone.
  if (IsFocused()) {
    FillRect(canvas, row, theme::kTreeFocusTint);
    FillRect(canvas, Rect::Of(row.origin(), {ScaleX(theme::kFocusEdgeWidth), row.height()}),
             theme::kFocusEdge);
  } else if (IsHovered()) {
    FillRect(canvas, row, theme::kTreeHoverTint);
  }
  DrawPictures(canvas);
}

void CTreeNodeContainer::DrawPictures(SkCanvas& canvas) const {
  const Rect row = TitleRow();
  const auto draw = [&](Image id, bool at_right) {
    const SkBitmap image = CImageCache::Instance().GetById(style().image[Look::kNormal].WithId(id));
    const int x = at_right ? row.right - image.width() - kTrailingMargin
                           : row.left + (ScaleX(CTreeLayout::kIndent) - image.width() + 1) / 2;
    DrawClipped(canvas, image, {x, row.top + (row.height() - image.height()) / 2}, row, SkPaint());
  };
  // Both trailing pictures must be set, and the pointer must be over the node; focus alone does
  // not bring them up.
  if (IsHovered() && trailing_image_ != Image::kNone && trailing_hover_image_ != Image::kNone) {
    draw(over_trailing_ ? trailing_hover_image_ : trailing_image_, /*at_right=*/true);
  }
  const Image arrow = expanded_ ? expanded_image_ : collapsed_image_;
  if (expandable_ && arrow != Image::kNone) draw(arrow, /*at_right=*/false);
}

}  // namespace orvo
