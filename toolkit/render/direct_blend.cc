#include "toolkit/render/direct_blend.h"

#include <SkColorPriv.h>

#include <cstring>
#include <optional>

namespace orvo {
namespace {

// The pixels that an area of a canvas stands for.
struct Target {
  SkPixmap pixels;
  Point shift;
  Rect area;  // In the canvas's coordinates, and within its clip.

  uint32_t* Row(int y) const { return pixels.writable_addr32(area.left + shift.x, y + shift.y); }
};

std::optional<Target> TargetOf(SkCanvas& canvas, const Rect& area) {
  const SkMatrix& matrix = canvas.getTotalMatrix();
  Target target;
  SkIRect clip;
  if (matrix.getType() > SkMatrix::kTranslate_Mask || !SkScalarIsInt(matrix.getTranslateX()) ||
      !SkScalarIsInt(matrix.getTranslateY()) || !canvas.isClipRect() || canvas.getSaveCount() > 1 ||
      !canvas.getClipDeviceBounds(&clip) || !canvas.peekPixels(&target.pixels)) {
    return std::nullopt;
  }
  target.shift = {static_cast<int>(matrix.getTranslateX()),
                  static_cast<int>(matrix.getTranslateY())};
  target.area = area.Intersection(
      Rect{clip.left(), clip.top(), clip.right(), clip.bottom()}.Moved(Point() - target.shift));
  if (target.area.empty()) target.area = {};
  return target;
}

// Remembers its last result, since neighbouring pixels are mostly alike.
class Blender {
 public:
  uint32_t Over(uint32_t source, uint32_t ground) {
    if (source != source_ || ground != ground_) {
      source_ = source;
      ground_ = ground;
      result_ = SkPMSrcOver(source, ground);
    }
    return result_;
  }

 private:
  uint32_t source_ = 0;
  uint32_t ground_ = 0;
  uint32_t result_ = 0;
};

void BlendRow(uint32_t* out, const uint32_t* in, int count, uint8_t alpha) {
  Blender blender;
  for (int x = 0; x < count; ++x) {
    if (in[x] == 0) continue;
    const uint32_t source =
        alpha == kOpaqueAlpha ? in[x] : SkAlphaMulQ(in[x], SkAlpha255To256(alpha));
    out[x] = blender.Over(source, out[x]);
  }
}

}  // namespace

bool BlendColor(SkCanvas& canvas, const Rect& area, Color color) {
  const std::optional<Target> target = TargetOf(canvas, area);
  if (!target) return false;
  const uint32_t source = SkPreMultiplyColor(color);
  const int width = target->area.width();
  Blender blender;
  for (int y = target->area.top; y < target->area.bottom; ++y) {
    uint32_t* row = target->Row(y);
    if (AlphaOf(color) == kOpaqueAlpha) {
      std::fill_n(row, width, source);
    } else {
      for (int x = 0; x < width; ++x) row[x] = blender.Over(source, row[x]);
    }
  }
  return true;
}

bool BlendBitmap(SkCanvas& canvas, const SkBitmap& bitmap, Point at, const Rect& area,
                 uint8_t alpha) {
  const std::optional<Target> target =
      TargetOf(canvas, area.Intersection(Rect::Of(at, {bitmap.width(), bitmap.height()})));
  if (!target) return false;
  const SkAutoLockPixels lock(bitmap);
  const int width = target->area.width();
  for (int y = target->area.top; y < target->area.bottom; ++y) {
    const uint32_t* in = bitmap.getAddr32(target->area.left - at.x, y - at.y);
    if (alpha == kOpaqueAlpha && bitmap.isOpaque()) {
      std::memcpy(target->Row(y), in, width * sizeof(*in));
    } else {
      BlendRow(target->Row(y), in, width, alpha);
    }
  }
  return true;
}

}  // namespace orvo
