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

// Two neighbouring pixels at once, which halves the loads and stores, and under emulation most of
// the time, where a run of them is alike.
using PixelPair = uint64_t;

PixelPair LoadPair(const uint32_t* pixels) {
  PixelPair pair;
  std::memcpy(&pair, pixels, sizeof(pair));
  return pair;
}

void StorePair(uint32_t* pixels, PixelPair pair) { std::memcpy(pixels, &pair, sizeof(pair)); }

[[gnu::always_inline]] inline void BlendPixel(uint32_t& out, uint32_t in, uint8_t alpha,
                                              Blender& blender) {
  if (in == 0) return;
  const uint32_t source = alpha == kOpaqueAlpha ? in : SkAlphaMulQ(in, SkAlpha255To256(alpha));
  out = blender.Over(source, out);
}

void BlendRow(uint32_t* out, const uint32_t* in, int count, uint8_t alpha) {
  Blender blender;
  int x = 0;
  // Most of what a view draws is transparent.
  for (; x + 1 < count; x += 2) {
    if (LoadPair(in + x) == 0) continue;
    BlendPixel(out[x], in[x], alpha, blender);
    BlendPixel(out[x + 1], in[x + 1], alpha, blender);
  }
  if (x < count) BlendPixel(out[x], in[x], alpha, blender);
}

// A translucent colour, over a ground whose neighbouring pixels are mostly alike.
void BlendColorRow(uint32_t* row, int width, uint32_t source, Blender& blender) {
  const auto mix = [&](PixelPair ground) {
    uint32_t pixels[2];
    std::memcpy(pixels, &ground, sizeof(pixels));
    for (uint32_t& pixel : pixels) pixel = blender.Over(source, pixel);
    PixelPair mixed;
    std::memcpy(&mixed, pixels, sizeof(mixed));
    return mixed;
  };
  int x = 0;
  if (width > 1) {
    PixelPair ground = LoadPair(row);
    PixelPair mixed = mix(ground);
    for (; x + 1 < width; x += 2) {
      const PixelPair pair = LoadPair(row + x);
      if (pair != ground) {
        ground = pair;
        mixed = mix(pair);
      }
      StorePair(row + x, mixed);
    }
  }
  if (x < width) row[x] = blender.Over(source, row[x]);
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
      BlendColorRow(row, width, source, blender);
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
