// How views become pixels. A background colour and an image of the view's own size go straight to
// the target; only what costs time to make, such as the owner's drawing, is kept in a surface.
#include <algorithm>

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
  // Apart from each other. What is painted lies within one of them and within the clip.
  std::span<const Rect> areas;
  Rect clip;
  Rect world;  // A view that lies wholly outside it is skipped with all its children.
  uint8_t alpha = kOpaqueAlpha;
  bool turned = false;
  bool in_snapshot = false;
};

namespace {

// Larger than any screen, for where a rotation makes the real clip no rectangle.
constexpr Rect kEverywhere = Rect().Grown(1 << 20);
constexpr Rect kEverywhereAreas[] = {kEverywhere};

SkPaint BitmapPaint(uint8_t alpha, bool turned) {
  SkPaint paint;
  paint.setAlpha(alpha);
  if (turned) paint.setFilterQuality(kLow_SkFilterQuality);
  return paint;
}

}  // namespace

void CViewNode::Paint(SkCanvas& canvas, std::span<const Rect> areas) {
  // Pages lie on top of each other, so most of the tree is usually behind an opaque view.
  std::vector<CViewNode*> firsts;
  firsts.reserve(areas.size());
  for (const Rect& area : areas) {
    CViewNode* first = FindCover(area);
    if (first == nullptr) {
      FillRect(canvas, area, theme::kBlack);
      first = this;
    }
    firsts.push_back(first);
  }
  // The areas are apart, so those painted from the same view can share one walk.
  std::vector<Rect> group;
  group.reserve(areas.size());
  for (size_t i = 0; i < areas.size(); ++i) {
    if (firsts[i] == nullptr) continue;
    group.clear();
    for (size_t j = i; j < areas.size(); ++j) {
      if (firsts[j] != firsts[i]) continue;
      group.push_back(areas[j]);
      if (j != i) firsts[j] = nullptr;
    }
    PaintFrom(*firsts[i], canvas, group);
  }
}

void CViewNode::PaintFrom(CViewNode& first, SkCanvas& canvas, std::span<const Rect> areas) {
  const PaintState state{canvas, areas, kEverywhere, GetBounds()};
  first.PaintTree(state);
  for (CViewNode* view = &first; view != this; view = view->parent_) {
    for (CViewNode* later = view->next_; later != nullptr; later = later->next_) {
      later->PaintTree(state);
    }
  }
}

void CViewNode::PaintTree(PaintState state) {
  painted_ = true;
  const Rect bounds = GetBounds();
  if (!visible_ || !bounds.Intersects(state.world)) return;
  // A turned canvas is clipped to one rectangle.
  if (rotation_ != 0 && state.areas.size() > 1) return PaintInEachArea(state);
  if (backdrop_blur_ && !state.in_snapshot) CRedrawManager::Instance().BlurBackBuffer();
  if (clip_children_) state.clip = state.clip.Intersection(bounds);
  state.alpha = MultiplyAlpha(state.alpha, alpha_);
  const bool reaches = std::ranges::any_of(
      state.areas, [&state](const Rect& area) { return area.Intersects(state.clip); });
  if (!reaches || state.alpha == 0) return;

  std::optional<SkAutoCanvasRestore> restore;
  if (rotation_ != 0) {
    restore.emplace(&state.canvas, /*doSave=*/true);
    const SkPoint pivot = ToSkPoint(absolute_ + pivot_);
    state.canvas.clipRect(ToSkRect(state.areas.front().Intersection(state.clip)));
    state.canvas.translate(pivot.x(), pivot.y());
    state.canvas.rotate(static_cast<float>(rotation_));
    state.canvas.translate(-pivot.x(), -pivot.y());
    state.areas = kEverywhereAreas;
    state.clip = kEverywhere;
    state.turned = true;
  }

  if (!cache_snapshot_) return PaintContentAndChildren(state);
  for (const Rect& area : state.areas) {
    const Rect clip = area.Intersection(state.clip);
    if (!bounds.Intersects(clip)) continue;
    if (!snapshot_valid_) RenderSnapshot();
    extras_->snapshot->PaintOnto(state.canvas, absolute_, clip,
                                 BitmapPaint(state.alpha, state.turned));
  }
}

void CViewNode::PaintInEachArea(const PaintState& state) {
  for (const Rect& area : state.areas) {
    PaintState one = state;
    one.areas = {&area, 1};
    PaintTree(one);
  }
}

void CViewNode::PaintContentAndChildren(const PaintState& state) {
  const Rect bounds = GetBounds();
  for (const Rect& area : state.areas) {
    const Rect clip = area.Intersection(state.clip);
    if (bounds.Intersects(clip)) PaintContent(state, clip);
  }
  for (CViewNode& child : children()) child.PaintTree(state);
}

void CViewNode::PaintContent(const PaintState& state, const Rect& clip) {
  if (dirty_) RenderContent();
  const bool flattened = NeedsFlattening();
  if (!flattened && background_ != kNoColor) {
    FillRect(state.canvas, GetBounds().Intersection(clip),
             WithAlpha(background_, MultiplyAlpha(AlphaOf(background_), state.alpha)));
  }
  const bool plain_image = !flattened && show_image_ && !GetImage().isNull();
  if (!plain_image && !surface_) return;

  SkPaint paint = BitmapPaint(state.alpha, state.turned);
  if (use_color_matrix_ && extras_ && extras_->color_matrix) {
    paint.setColorFilter(SkColorFilter::MakeMatrixFilterRowMajor255(extras_->color_matrix->data()));
  }
  if (plain_image) DrawClipped(state.canvas, GetImage(), absolute_, clip, paint);
  if (surface_) surface_->PaintOnto(state.canvas, absolute_, clip, paint);
}

// Whether the background and the image must go into the surface with the owner's drawing.
bool CViewNode::NeedsFlattening() const {
  const SkBitmap& image = GetImage();
  const bool stretched =
      show_image_ && !image.isNull() && Size{image.width(), image.height()} != size_;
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
    if (show_image_) DrawStretched(canvas, GetImage(), Rect::Of({}, size_));
  }
  if (owner_) owner_->Draw(*surface_);
  surface_->EndDrawing();
  if (surface_->IsBlank()) surface_.reset();
}

void CViewNode::RenderSnapshot() {
  std::unique_ptr<CBitmapSurface>& snapshot = GetExtras().snapshot;
  snapshot = std::make_unique<CBitmapSurface>(size_);
  SkCanvas& canvas = snapshot->canvas();
  const SkPoint origin = ToSkPoint(absolute_);
  canvas.translate(-origin.x(), -origin.y());
  const Rect bounds = GetBounds();
  PaintContentAndChildren({.canvas = canvas,
                           .areas = {&bounds, 1},
                           .clip = bounds,
                           .world = bounds,
                           .in_snapshot = true});
  snapshot->EndDrawing();
  snapshot_valid_ = true;
}

std::span<uint32_t> CViewNode::LockPixels() {
  no_erase_ = true;
  MarkDirty();
  if (!surface_) surface_ = std::make_unique<CBitmapSurface>(size_);
  return surface_->LockPixels();
}

}  // namespace orvo
