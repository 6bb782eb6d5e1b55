// The pixels that a view has drawn, kept until it changes.
#pragma once

#include <memory>
#include <span>

#include "toolkit/render/drawing.h"

namespace orvo {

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
  void EndDrawing() { canvas_.reset(); }

  std::span<uint32_t> LockPixels();
  bool IsBlank() const { return bitmap_.isNull(); }
  void PaintOnto(SkCanvas& target, Point at, const Rect& clip, const SkPaint& paint) const;

 private:
  void Cover(const Rect& area);

  Size size_;
  float scale_ = 1;
  Rect area_;  // The part of the view that the bitmap holds.
  SkBitmap bitmap_;
  std::unique_ptr<SkCanvas> canvas_;
};

}  // namespace orvo
