// Which part of the screen a change to a view makes stale, and which part a view hides.
#include <SkMatrix.h>
#include "toolkit/images/image_cache.h"
#include "toolkit/render/bitmap_surface.h"
#include "toolkit/render/redraw_manager.h"
#include "toolkit/view/view_node.h"

namespace orvo {

const SkBitmap& CViewNode::GetImage() const {
  static const SkBitmap kNoImage;
  return extras_ ? extras_->image : kNoImage;
}

void CViewNode::SetImage(const SkBitmap& image) {
  if (image.pixelRef() == GetImage().pixelRef()) return;
  GetExtras().image = image;
  if (show_image_) MarkDirty();
}

void CViewNode::SetImageById(const ImageReference& image) {
  SetImage(CImageCache::Instance().GetById(image));
}

void CViewNode::SetImageByPath(std::string_view path) {
  SetImage(CImageCache::Instance().GetByPath(path));
}

void CViewNode::SetImageFromMemory(ByteView pixels, const EFI_GUID& key) {
  SetImage(CImageCache::Instance().GetFromMemory(pixels, size_, key));
}

void CViewNode::ShowImage(const ImageReference& image) {
  SetImageById(image);
  SetShowImage(true);
}

void CViewNode::SetColorMatrix(const ColorMatrix& matrix) {
  GetExtras().color_matrix = std::make_unique<ColorMatrix>(matrix);
  if (use_color_matrix_) MarkDirty();
}

void CViewNode::SetBackdropBlur(bool on) {
  CRedrawManager::Instance().SetBlurring(*this, on);
  SetComposition(backdrop_blur_, on);
}

void CViewNode::SetCacheSnapshot(bool on) {
  SetComposition(cache_snapshot_, on);
  if (extras_) extras_->snapshot.reset();
  ClearSnapshotValid();
}

uint8_t CViewNode::GetEffectiveAlpha() const {
  uint8_t alpha = alpha_;
  for (const CViewNode* view = parent_; view != nullptr; view = view->parent_) {
    alpha = MultiplyAlpha(alpha, view->alpha_);
  }
  return alpha;
}

void CViewNode::MarkDirty() { CRedrawManager::Instance().RequestLayout(*this); }

void CViewNode::MarkAreaDirty(const Rect& area) {
  // A change of the whole view that is still to be shown covers this one.
  const bool whole = update_wanted_ && !update_area_;
  const std::optional<Rect> pending = update_area_;
  CRedrawManager::Instance().RequestLayout(*this);
  if (!whole) update_area_ = pending ? pending->Union(area) : area;
}

void CViewNode::MarkForUpdate() {
  NotifyListeners(ViewChange::kUpdate);
  dirty_ = true;
  update_wanted_ = true;
  update_area_.reset();
  ClearSnapshotValid();
  FlagPathForUpdate();
}

void CViewNode::FlagPathForUpdate() {
  for (CViewNode* view = parent_; view != nullptr; view = view->parent_) {
    view->update_wanted_below_ = true;
    view->ClearSnapshotValid();
  }
}

void CViewNode::Update() {
  // The drawing itself waits for the paint pass, which may find that it is never seen.
  const std::optional<Rect> part = std::exchange(update_area_, std::nullopt);
  if (std::exchange(update_wanted_, false) && visible_) {
    const Rect own = part ? part->Moved(GetBounds().origin()) : GetBounds().Grown(outset_);
    const Rect area = ToScreenArea(Transformed(own));
    if (!area.empty() && !IsCovered(area)) CRedrawManager::Instance().InvalidateArea(area);
  }
  if (!std::exchange(update_wanted_below_, false)) return;
  for (CViewNode& child : children()) child.Update();
}

void CViewNode::InvalidateUnlessHeld() {
  for (CViewNode* view = parent_; view != nullptr; view = view->parent_) {
    view->ClearSnapshotValid();
    if (!painted_ && view->invalidation_holds_ > 0) return;
  }
  CRedrawManager::Instance().Invalidate(*this);
}

void CViewNode::DropSurfaces() {
  if (surface_ && !no_erase_) {
    surface_.reset();
    dirty_ = true;
  }
  for (CViewNode& child : children()) child.DropSurfaces();
}

// Where something that is drawn inside this view lands after the view's rotation and clipping.
Rect CViewNode::TransformedSlowly(const Rect& area) const {
  Rect result = cache_snapshot_ ? area.Intersection(GetBounds()) : area;
  if (rotation_ != 0 && !result.empty()) {
    const SkPoint pivot = ToSkPoint(absolute_ + pivot_);
    SkMatrix rotation;
    rotation.setRotate(static_cast<float>(rotation_), pivot.x(), pivot.y());
    SkRect turned;
    rotation.mapRect(&turned, ToSkRect(result));
    const SkIRect whole = turned.roundOut();
    // One more pixel takes in the anti-aliased edge.
    result = Rect{whole.left(), whole.top(), whole.right(), whole.bottom()}.Grown(1);
  }
  return clip_children_ ? result.Intersection(GetBounds()) : result;
}

// Takes an area through the ancestors. It is empty when one of them hides it, or when the view is
// not on the screen's tree.
Rect CViewNode::ToScreenArea(Rect area) const {
  const CViewNode* root = this;
  for (const CViewNode* view = parent_; view != nullptr; view = view->parent_) {
    if (!view->visible_ || area.empty()) return {};
    area = view->Transformed(area);
    root = view;
  }
  const CRedrawManager& redraw = CRedrawManager::Instance();
  return root == redraw.GetScreenView() ? area.Intersection(redraw.GetScreenRect()) : Rect();
}

Rect CViewNode::GetExtent() const {
  if (!visible_ || size_.empty()) return {};
  Rect extent = GetBounds().Grown(outset_);
  if (!clip_children_ || rotation_ != 0) {
    for (const CViewNode& child : children()) extent = extent.Union(child.GetExtent());
  }
  return Transformed(extent);
}

Rect CViewNode::GetPaintedArea() const { return ToScreenArea(GetExtent()); }

bool CViewNode::IntersectsScreen() const {
  return GetBounds().Intersects(CRedrawManager::Instance().GetScreenRect());
}

bool CViewNode::IsOffScreen() const {
  return !visible_ ||
         (CRedrawManager::Instance().GetScreenView() != nullptr && !IntersectsScreen());
}

bool CViewNode::IsShown() const {
  const Rect area = GetPaintedArea();
  return !area.empty() && !IsCovered(area);
}

bool CViewNode::IsOpaque() const {
  if (use_color_matrix_ || scale_ != 1) return false;
  return opaque_ || AlphaOf(background_) == kOpaqueAlpha ||
         (show_image_ && !GetImage().isNull() && GetImage().isOpaque());
}

// The topmost view of this subtree that hides all that lies beneath it in the area.
CViewNode* CViewNode::FindCover(const Rect& area) {
  if (!visible_ || alpha_ != kOpaqueAlpha || rotation_ != 0 || !GetBounds().Contains(area)) {
    return nullptr;
  }
  for (CViewNode* child = last_child_; child != nullptr && !cache_snapshot_;
       child = child->previous_) {
    if (CViewNode* cover = child->FindCover(area)) return cover;
  }
  return IsOpaque() ? this : nullptr;
}

// Whether a later sibling, or one of an ancestor, hides an area of the screen.
bool CViewNode::IsCovered(const Rect& area) const {
  bool covered = false;
  for (const CViewNode* view = this; view->parent_ != nullptr; view = view->parent_) {
    for (CViewNode* later = view->next_; later != nullptr && !covered; later = later->next_) {
      covered = later->FindCover(area) != nullptr;
    }
    // A parent that is faded or turned spoils what its children would cover.
    if (view->parent_->alpha_ != kOpaqueAlpha || view->parent_->rotation_ != 0) covered = false;
  }
  return covered;
}

}  // namespace orvo
