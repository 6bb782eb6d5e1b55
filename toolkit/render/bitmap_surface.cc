/*
 * Draws into a bitmap that holds only area_, a part of the view. Asking for a canvas first
 * replaces a shared bitmap with a copy, then grows it, then shifts the canvas so that callers use
 * the view's coordinates. A step that replaces bitmap_ drops canvas_ as well, since that canvas
 * would go on drawing on the old pixels. cleared_ marks transparent pixels kept for reuse, which
 * EndDrawing frees if they were not asked for.
 */
#include "toolkit/render/bitmap_surface.h"

#include <cstring>
#include <utility>

namespace orvo {

SkCanvas& CBitmapSurface::canvas(const Rect& area) {
  const Rect whole = Rect::Of({}, size_);
  // The area is in unscaled coordinates and would not match the scaled pixels, so a scaled drawing
  // takes the whole surface.
  const Rect wanted = scale_ == 1 ? area.Intersection(whole) : whole;
  if (!wanted.empty()) cleared_ = false;
  Unshare();
  Cover(wanted);
  if (!canvas_) {
    canvas_ = std::make_unique<SkCanvas>(bitmap_);
    const SkPoint origin = ToSkPoint(area_.origin());
    canvas_->translate(-origin.x(), -origin.y());
    if (scale_ != 1) canvas_->scale(scale_, scale_);
  }
  return *canvas_;
}

void CBitmapSurface::Cover(const Rect& area) {
  if (area.empty() || (!IsBlank() && area_.Contains(area))) return;
  const Rect grown_area = area_.Union(area);
  const SkBitmap grown = AllocateBitmap(grown_area.size());
  // When allocation fails, the old pixels and their canvas stay in use.
  if (grown.isNull()) return;
  canvas_ = nullptr;
  if (!IsBlank()) {
    // If the old area began at x 20 and the grown one begins at 0, the old pixels are drawn at 20
    // and so stay put in the view.
    const SkPoint corner = ToSkPoint(area_.origin() - grown_area.origin());
    SkCanvas(grown).drawBitmap(bitmap_, corner.x(), corner.y());
  }
  bitmap_ = grown;
  area_ = grown_area;
}

void CBitmapSurface::Unshare() {
  if (!std::exchange(shared_, false)) return;
  canvas_ = nullptr;
  const SkBitmap picture = std::exchange(bitmap_, AllocateBitmapToFill(area_.size()));
  // Without memory for a copy the drawing is given up, and the surface is blank rather than still
  // tied to the shared pixels.
  if (IsBlank()) {
    area_ = {};
    return;
  }
  const SkAutoLockPixels lock_picture(picture);
  const SkAutoLockPixels lock_own(bitmap_);
  // Copied row by row, as the two bitmaps may differ in the bytes from one row to the next.
  const size_t row_bytes = area_.width() * sizeof(uint32_t);
  for (int y = 0; y < area_.height(); ++y) {
    std::memcpy(bitmap_.getAddr32(0, y), picture.getAddr32(0, y), row_bytes);
  }
}

void CBitmapSurface::EndDrawing() {
  canvas_.reset();
  if (std::exchange(cleared_, false)) {
    bitmap_.reset();
    area_ = {};
  }
}

void CBitmapSurface::Clear() {
  canvas_.reset();
  // An adopted picture is let go rather than erased, for others show it too.
  if (std::exchange(shared_, false)) {
    bitmap_.reset();
    area_ = {};
  }
  if (IsBlank()) return;
  bitmap_.eraseColor(SK_ColorTRANSPARENT);
  cleared_ = true;
}

bool CBitmapSurface::Adopt(const SkBitmap& picture) {
  return Size{picture.width(), picture.height()} == size_ && Adopt({picture, {}});
}

bool CBitmapSurface::Adopt(const SurfacePicture& picture) {
  const Rect area = Rect::Of(picture.at, {picture.pixels.width(), picture.pixels.height()});
  // A picture reaching beyond the surface is refused, as is one for a surface that already holds a
  // drawing.
  if (!IsUntouched() || picture.pixels.isNull() || !Rect::Of({}, size_).Contains(area)) {
    return false;
  }
  canvas_ = nullptr;
  bitmap_ = picture.pixels;
  area_ = area;
  cleared_ = false;
  shared_ = true;
  return true;
}

SurfacePicture CBitmapSurface::Share() {
  if (IsBlank() || cleared_ || scale_ != 1) return {};
  // The canvas goes, so that the next drawing has to ask for one and gets a copy through Unshare.
  canvas_ = nullptr;
  shared_ = true;
  return {bitmap_, area_.origin()};
}

std::span<uint32_t> CBitmapSurface::LockPixels() {
  cleared_ = false;
  Unshare();
  Cover(Rect::Of({}, size_));
  // After a failed allocation the bitmap may be missing or cover only a part, and the span must
  // stand for the whole view.
  if (IsBlank() || area_.size() != size_) return {};
  bitmap_.lockPixels();
  bitmap_.notifyPixelsChanged();
  return {bitmap_.getAddr32(0, 0), bitmap_.getSize() / sizeof(uint32_t)};
}

void CBitmapSurface::PaintOnto(SkCanvas& target, Point at, const Rect& clip,
                               const SkPaint& paint) const {
  DrawClipped(target, bitmap_, at + area_.origin(), clip, paint);
}

}  // namespace orvo
