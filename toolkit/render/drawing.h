// Small steps between the toolkit's geometry and Skia's canvas.
#pragma once

#include <span>

#include <SkBitmap.h>
#include <SkCanvas.h>
#include <SkPaint.h>
#include <SkPath.h>
#include "toolkit/base/color.h"
#include "toolkit/base/geometry.h"

namespace orvo {

enum class BlurStyle : uint8_t;

inline SkPoint ToSkPoint(Point p) {
  return SkPoint::Make(static_cast<float>(p.x), static_cast<float>(p.y));
}

inline SkRect ToSkRect(const Rect& r) {
  return SkRect::Make(SkIRect::MakeLTRB(r.left, r.top, r.right, r.bottom));
}

// Both are anti-aliased.
SkPaint FillPaint(Color color);
SkPaint StrokePaint(Color color, float width);

// A radius that is not above 0 leaves the paint sharp.
void SetBlur(SkPaint& paint, int radius, BlurStyle style);

void FillRect(SkCanvas& canvas, const Rect& area, Color color);

// Through the points, of which there must be some. The fill reaches down to the height of the
// first.
void DrawLine(SkCanvas& canvas, std::span<const Point> points, Color color, float width);
void FillUnderLine(SkCanvas& canvas, std::span<const Point> points, Color color);
SkPath PathThrough(std::span<const Point> points);

// Scales the whole image into the area.
void DrawStretched(SkCanvas& canvas, const SkBitmap& image, const Rect& area);

// Draws as much of the image as lies inside the clip.
void DrawClipped(SkCanvas& canvas, const SkBitmap& image, Point at, const Rect& clip,
                 const SkPaint& paint);

// Transparent 32-bit pixels. The bitmap is null when the size is empty or the pool is.
SkBitmap AllocateBitmap(Size size);
// The same, with pixels left as they come, for a caller that writes every one.
SkBitmap AllocateBitmapToFill(Size size);

}  // namespace orvo
