#include "toolkit/render/drawing.h"

#include <SkBlurMaskFilter.h>
#include "toolkit/render/direct_blend.h"
#include "toolkit/view/view_node.h"

namespace orvo {

static_assert(static_cast<int>(BlurStyle::kInner) == kInner_SkBlurStyle);

SkPaint FillPaint(Color color) {
  SkPaint paint;
  paint.setAntiAlias(true);
  paint.setColor(color);
  return paint;
}

SkPaint StrokePaint(Color color, float width) {
  SkPaint paint = FillPaint(color);
  paint.setStyle(SkPaint::kStroke_Style);
  paint.setStrokeWidth(width);
  return paint;
}

void SetBlur(SkPaint& paint, int radius, BlurStyle style) {
  if (radius <= 0) return;
  const float sigma = SkBlurMaskFilter::ConvertRadiusToSigma(static_cast<float>(radius));
  paint.setMaskFilter(SkBlurMaskFilter::Make(static_cast<SkBlurStyle>(style), sigma));
}

void FillRect(SkCanvas& canvas, const Rect& area, Color color) {
  if (area.empty() || BlendColor(canvas, area, color)) return;
  SkPaint paint;
  paint.setColor(color);
  canvas.drawRect(ToSkRect(area), paint);
}

void DrawLine(SkCanvas& canvas, std::span<const Point> points, Color color, float width) {
  canvas.drawPath(PathThrough(points), StrokePaint(color, width));
}

void FillUnderLine(SkCanvas& canvas, std::span<const Point> points, Color color) {
  SkPath area = PathThrough(points);
  area.lineTo(ToSkPoint({points.back().x, points.front().y}));
  canvas.drawPath(area, FillPaint(color));
}

SkPath PathThrough(std::span<const Point> points) {
  SkPath path;
  path.moveTo(ToSkPoint(points.front()));
  for (const Point point : points.subspan(1)) path.lineTo(ToSkPoint(point));
  return path;
}

void DrawStretched(SkCanvas& canvas, const SkBitmap& image, const Rect& area) {
  if (image.isNull()) return;
  SkPaint paint;
  if (Size{image.width(), image.height()} != area.size()) {
    paint.setFilterQuality(kLow_SkFilterQuality);
  }
  canvas.drawBitmapRect(image, ToSkRect(area), &paint);
}

void DrawClipped(SkCanvas& canvas, const SkBitmap& image, Point at, const Rect& clip,
                 const SkPaint& paint) {
  const Rect whole = Rect::Of(at, {image.width(), image.height()});
  if (!whole.Intersects(clip)) return;
  if (!paint.getColorFilter() && BlendBitmap(canvas, image, at, clip, paint.getAlpha())) return;
  const SkAutoCanvasRestore restore(&canvas, /*doSave=*/true);
  if (!clip.Contains(whole)) canvas.clipRect(ToSkRect(clip));
  const SkPoint corner = ToSkPoint(at);
  canvas.drawBitmap(image, corner.x(), corner.y(), &paint);
}

SkBitmap AllocateBitmap(Size size) {
  SkBitmap bitmap = AllocateBitmapToFill(size);
  if (!bitmap.isNull()) bitmap.eraseColor(SK_ColorTRANSPARENT);
  return bitmap;
}

SkBitmap AllocateBitmapToFill(Size size) {
  SkBitmap bitmap;
  if (size.empty() || !bitmap.tryAllocN32Pixels(size.width, size.height)) return {};
  return bitmap;
}

}  // namespace orvo
