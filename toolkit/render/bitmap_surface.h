// The pixels that a view has drawn, kept until it changes.
#pragma once

#include <memory>
#include <span>

#include "toolkit/render/drawing.h"

namespace orvo {

// What a surface drew, where it lies in the view. Its pixels are never drawn on again.
struct SurfacePicture {
  SkBitmap pixels;
  Point at;
};

// Pixels are allocated for what is asked for, when it is. Without them the canvas draws nothing.
class CBitmapSurface {
 public:
  explicit CBitmapSurface(Size size) : size_(size) {}

  Size size() const { return size_; }

  // In the view's coordinates.
  SkCanvas& canvas() { return canvas(Rect::Of({}, size_)); }
  // For a drawing that stays within a small part of the view. Asking for more later keeps what
  // was drawn, but ends the life of the canvas that was returned before.
  SkCanvas& canvas(const Rect& area);

  void BeginDrawing(float scale) { scale_ = scale; }
  // Pixels that no canvas was asked for since Clear are let go.
  void EndDrawing();
  // Makes every pixel transparent, and keeps them for the next drawing.
  void Clear();

  // Nothing has been drawn since the surface was made or cleared, and it is not scaled.
  bool IsUntouched() const { return (IsBlank() || cleared_) && scale_ == 1; }
  // Takes a picture of the surface's size, which others may hold too, as the whole drawing, if
  // the surface is untouched. A canvas or the pixels that are asked for later are a copy's.
  bool Adopt(const SkBitmap& picture);
  // Likewise for a picture of a part of the view, as `Share` gave it.
  bool Adopt(const SurfacePicture& picture);
  // The drawing, for the caller to keep and adopt again: from now on the surface treats its
  // pixels as an adopted picture's. Empty when nothing is drawn or the surface is scaled.
  SurfacePicture Share();

  std::span<uint32_t> LockPixels();
  bool IsBlank() const { return bitmap_.isNull(); }
  void PaintOnto(SkCanvas& target, Point at, const Rect& clip, const SkPaint& paint) const;

 private:
  void Cover(const Rect& area);
  void Unshare();

  Size size_;
  float scale_ = 1;
  Rect area_;  // The part of the view that the bitmap holds.
  SkBitmap bitmap_;
  std::unique_ptr<SkCanvas> canvas_;
  bool cleared_ = false;  // And no canvas asked for since.
  bool shared_ = false;   // The bitmap is an adopted picture, which is never drawn on.
};

}  // namespace orvo
