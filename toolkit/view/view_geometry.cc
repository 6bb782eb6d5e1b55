// A view's position and size, and the layout that follows from changing them.
#include "toolkit/render/bitmap_surface.h"
#include "toolkit/render/redraw_manager.h"
#include "toolkit/view/view_node.h"
#include "toolkit/view/view_object.h"

namespace orvo {
namespace {

// A pass moves children, which asks for another pass; that one normally changes nothing. Sizes
// that chase each other for ever are left as they are after this many.
constexpr int kMaxLayoutPasses = 8;

int AlignedOffset(Alignment alignment, int present, int free_room, int margin) {
  switch (alignment) {
    case Alignment::kStart:
      return margin;
    case Alignment::kCenter:
      return free_room / 2;
    case Alignment::kEnd:
      return free_room - margin;
    case Alignment::kNone:
      break;
  }
  return present;
}

// The near edge wins when the rectangle sticks out on both sides.
int ShiftInto(const Rect& inner, const Rect& outer, Axis axis) {
  if (inner.near_edge(axis) < outer.near_edge(axis)) {
    return outer.near_edge(axis) - inner.near_edge(axis);
  }
  return std::min(0, outer.far_edge(axis) - inner.far_edge(axis));
}

}  // namespace

void CViewNode::SetPosition(Point position) {
  if (position == position_) return;
  const Ref hold(this);
  InvalidateOldPlace();
  const Point old = std::exchange(position_, position);
  UpdateAbsolutePositions(CRedrawManager::Instance().GetScreenRect());
  InvalidateSelf();

  if (position.x != old.x) {
    NotifyListeners(ViewChange::kX);
    if (owner_) owner_->OnXChanged();
  }
  if (position.y != old.y) {
    NotifyListeners(ViewChange::kY);
    if (owner_) owner_->OnYChanged();
  }
  if (parent_ != nullptr) parent_->ChildGeometryChanged(/*relayout=*/!layout_exempt_);
}

void CViewNode::SetSize(Size size) {
  if (size == size_) return;
  const Ref hold(this);
  InvalidateOldPlace();
  const Size old = std::exchange(size_, size);
  surface_.reset();
  MarkDirty();
  InvalidateSelf();

  RunLayout();
  ApplyAlignment();
  for (CViewNode& child : children()) child.ApplyAlignment();
  if (size.width != old.width) {
    NotifyListeners(ViewChange::kWidth);
    if (owner_) owner_->OnWidthChanged();
  }
  if (size.height != old.height) {
    NotifyListeners(ViewChange::kHeight);
    if (owner_) owner_->OnHeightChanged();
  }
  if (parent_ != nullptr) parent_->ChildGeometryChanged(/*relayout=*/true);
  if (keep_inside_) KeepInsideParent();
}

void CViewNode::SetVisible(bool visible) {
  if (visible == visible_) return;
  const Ref hold(this);
  // The surfaces stay: a tab or a page that comes back is shown again from them, and whatever
  // changes while it is hidden marks its view for drawing anew.
  SetComposition(visible_, visible);
  NotifyListeners(ViewChange::kUpdate);
  RunLayout();
  if (parent_ == nullptr) return;
  // In a layout the view's room is given back; elsewhere it may be a pop-up that sticks out.
  if (parent_->layout_client_) parent_->fit_wanted_ = true;
  parent_->ChildResized();
}

void CViewNode::SetAnchor(CViewNode* anchor) {
  InvalidateSelf();
  SetLink(&Extras::anchor, anchor);
  UpdateAbsolutePositions(CRedrawManager::Instance().GetScreenRect());
  InvalidateSelf();
}

void CViewNode::UpdateAbsolutePositions(const Rect& screen) {
  const CViewNode* anchor = GetAnchor() != nullptr ? GetAnchor() : parent_;
  absolute_ = anchor != nullptr ? anchor->absolute_ + position_ : position_;
  // A long list keeps the pixels of the rows in sight, not of all that ever were.
  if (surface_ && !no_erase_ && !screen.Intersects(GetBounds())) {
    surface_.reset();
    dirty_ = true;
  }
  for (CViewNode& child : children()) child.UpdateAbsolutePositions(screen);
}

void CViewNode::SetHAlign(Alignment alignment) {
  horizontal_alignment_ = alignment;
  ApplyAlignment();
}

void CViewNode::SetVAlign(Alignment alignment) {
  vertical_alignment_ = alignment;
  ApplyAlignment();
}

void CViewNode::Align() {
  const Size room = parent_ != nullptr ? parent_->size_ : size_;
  SetPosition({AlignedOffset(horizontal_alignment_, GetX(), room.width - GetWidth(), margin_.x),
               AlignedOffset(vertical_alignment_, GetY(), room.height - GetHeight(), margin_.y)});
}

CViewNode* CViewNode::GetClipParent() const {
  for (CViewNode* view = parent_; view != nullptr; view = view->parent_) {
    if (view->clip_children_) return view;
  }
  return CRedrawManager::Instance().GetScreenView();
}

void CViewNode::KeepInsideParent() {
  const CViewNode* clip = GetClipParent();
  if (clip == nullptr) return;
  const Rect inner = GetBounds();
  const Rect outer = clip->GetBounds();
  SetPosition(position_ +
              Point{ShiftInto(inner, outer, Axis::kX), ShiftInto(inner, outer, Axis::kY)});
}

void CViewNode::SetLayoutClient(const Ref<CLayoutManager>& client) {
  if (!client) return;
  layout_client_ = client;
  RunLayout();
}

void CViewNode::RunLayout() {
  pass_wanted_ = true;
  SettleLayout();
}

void CViewNode::ChildResized() {
  RunLayout();
  NotifyListeners(ViewChange::kLayout);
}

void CViewNode::ChildGeometryChanged(bool relayout) {
  fit_wanted_ = true;
  if (relayout) {
    ChildResized();
  } else {
    SettleLayout();
  }
}

void CViewNode::RunWantedPasses() {
  const Ref hold(this);
  ++layout_holds_;
  for (int pass = 0; pass < kMaxLayoutPasses && (pass_wanted_ || fit_wanted_); ++pass) {
    if (std::exchange(pass_wanted_, false) && layout_client_) {
      Ref(layout_client_)->Layout(*this);
    }
    if (std::exchange(fit_wanted_, false)) FitToChildren();
  }
  --layout_holds_;
}

void CViewNode::FitToChildren() {
  if (sized_by_owner_ || (!auto_size_ && !auto_width_ && !auto_height_)) return;
  Size needed;
  for (const CViewNode& child : children()) {
    if (!child.visible_) continue;
    needed.width = std::max(needed.width, child.GetX() + child.GetWidth());
    needed.height = std::max(needed.height, child.GetY() + child.GetHeight());
  }
  // A child that takes the view's own width would otherwise widen it again and again.
  const bool fit_width = (auto_size_ || auto_width_) && needed.width != size_.width;
  SetSize({fit_width ? needed.width + fit_margin_ : size_.width,
           auto_size_ || auto_height_ ? needed.height : size_.height});
}

}  // namespace orvo
