// How views become pixels. A background colour and an image of the view's own size go straight to
// the target; only what costs time to make, such as the owner's drawing, is kept in a surface.
#include <SkCanvas.h>
#include <SkColorFilter.h>
#include "toolkit/render/bitmap_surface.h"
#include "toolkit/render/redraw_manager.h"
#include "toolkit/theme.h"
#include "toolkit/view/view_node.h"
#include "toolkit/view/view_object.h"

namespace orvo {

struct CViewNode::PaintState {
  SkCanvas& canvas;  // In the screen's coordinates.
  Rect clip;
  Rect world;  // A view that lies wholly outside it is skipped with all its children.
  uint8_t alpha = kOpaqueAlpha;
  bool turned = false;
  bool in_snapshot = false;
};

namespace {

// Larger than any screen, for where a rotation makes the real clip no rectangle.
constexpr Rect kEverywhere = Rect().Grown(1 << 20);

SkPaint BitmapPaint(uint8_t alpha, bool turned) {
  SkPaint paint;
  paint.setAlpha(alpha);
  if (turned) paint.setFilterQuality(kLow_SkFilterQuality);
  return paint;
}

}  // namespace

void CViewNode::Paint(SkCanvas& canvas, const Rect& area) {
  const PaintState state{canvas, area, GetBounds()};
  // Pages lie on top of each other, so most of the tree is usually behind an opaque view.
  CViewNode* first = FindCover(area);
  if (first == nullptr) {
    FillRect(canvas, area, theme::kBlack);
    first = this;
  }
  first->PaintTree(state);
  for (CViewNode* view = first; view != this; view = view->parent_) {
    for (CViewNode* later = view->next_; later != nullptr; later = later->next_) {
      later->PaintTree(state);
    }
  }
}

void CViewNode::PaintTree(PaintState state) {
  painted_ = true;
  const Rect bounds = GetBounds();
  if (!visible_ || !bounds.Intersects(state.world)) return;
  if (backdrop_blur_ && !state.in_snapshot) CRedrawManager::Instance().BlurBackBuffer();
  if (clip_children_) state.clip = state.clip.Intersection(bounds);
  state.alpha = MultiplyAlpha(state.alpha, alpha_);
  if (state.clip.empty() || state.alpha == 0) return;

  std::optional<SkAutoCanvasRestore> restore;
  if (rotation_ != 0) {
    restore.emplace(&state.canvas, /*doSave=*/true);
    const SkPoint pivot = ToSkPoint(absolute_ + pivot_);
    state.canvas.clipRect(ToSkRect(state.clip));
    state.canvas.translate(pivot.x(), pivot.y());
    state.canvas.rotate(static_cast<float>(rotation_));
    state.canvas.translate(-pivot.x(), -pivot.y());
    state.clip = kEverywhere;
    state.turned = true;
  }

  if (!cache_snapshot_) {
    PaintContentAndChildren(state);
  } else if (bounds.Intersects(state.clip)) {
    if (!snapshot_valid_) RenderSnapshot();
    snapshot_->PaintOnto(state.canvas, absolute_, state.clip,
                         BitmapPaint(state.alpha, state.turned));
  }
}

void CViewNode::PaintContentAndChildren(const PaintState& state) {
  if (GetBounds().Intersects(state.clip)) PaintContent(state);
  for (CViewNode& child : children()) child.PaintTree(state);
}

void CViewNode::PaintContent(const PaintState& state) {
  if (dirty_) RenderContent();
  const bool flattened = NeedsFlattening();
  if (!flattened && background_ != kNoColor) {
    FillRect(state.canvas, GetBounds().Intersection(state.clip),
             WithAlpha(background_, MultiplyAlpha(AlphaOf(background_), state.alpha)));
  }
  const bool plain_image = !flattened && show_image_ && !image_.isNull();
  if (!plain_image && !surface_) return;

  SkPaint paint = BitmapPaint(state.alpha, state.turned);
  if (use_color_matrix_ && color_matrix_) {
    paint.setColorFilter(SkColorFilter::MakeMatrixFilterRowMajor255(color_matrix_->data()));
  }
  if (plain_image) DrawClipped(state.canvas, image_, absolute_, state.clip, paint);
  if (surface_) surface_->PaintOnto(state.canvas, absolute_, state.clip, paint);
}

// Whether the background and the image must go into the surface with the owner's drawing.
bool CViewNode::NeedsFlattening() const {
  const bool stretched =
      show_image_ && !image_.isNull() && Size{image_.width(), image_.height()} != size_;
  return stretched || use_color_matrix_ || no_erase_ || scale_ != 1;
}

void CViewNode::RenderContent() {
  dirty_ = false;
  const bool flattened = NeedsFlattening();
  if (!flattened && !owner_) {
    if (!no_erase_) surface_.reset();
    return;
  }
  // The last drawing's pixels are cleared for the next, which spares allocating them again.
  if (surface_ && !no_erase_) surface_->Clear();
  if (!surface_) surface_ = std::make_unique<CBitmapSurface>(size_);

  surface_->BeginDrawing(scale_);
  if (flattened) {
    SkCanvas& canvas = surface_->canvas();
    if (background_ != kNoColor) canvas.drawColor(background_);
    if (show_image_) DrawStretched(canvas, image_, Rect::Of({}, size_));
  }
  if (owner_) owner_->Draw(*surface_);
  surface_->EndDrawing();
  if (surface_->IsBlank()) surface_.reset();
}

void CViewNode::RenderSnapshot() {
  snapshot_ = std::make_unique<CBitmapSurface>(size_);
  SkCanvas& canvas = snapshot_->canvas();
  const SkPoint origin = ToSkPoint(absolute_);
  canvas.translate(-origin.x(), -origin.y());
  PaintContentAndChildren(
      {.canvas = canvas, .clip = GetBounds(), .world = GetBounds(), .in_snapshot = true});
  snapshot_->EndDrawing();
  snapshot_valid_ = true;
}

std::span<uint32_t> CViewNode::LockPixels() {
  no_erase_ = true;
  MarkDirty();
  if (!surface_) surface_ = std::make_unique<CBitmapSurface>(size_);
  return surface_->LockPixels();
}

}  // namespace orvo
