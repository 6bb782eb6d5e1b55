// A decoded picture: rows of pixels from the top, with nothing between them.
#pragma once

#include <span>

#include "platform/uefi/graphics_output.h"
#include "platform/uefi/pool.h"

namespace orvo {

// Keeps every picture below 4 GiB.
inline constexpr uint64_t kPixelCountLimit = uint64_t{1} << 30;

template <typename PixelType>
class BasicBitmap {
 public:
  BasicBitmap() = default;

  // Black. It is false when the pool is empty, or the size is nothing or beyond the limit.
  [[nodiscard]] static BasicBitmap Allocate(uint32_t width, uint32_t height) {
    BasicBitmap bitmap;
    const uint64_t count = uint64_t{width} * height;
    if (count < kPixelCountLimit) bitmap.buffer_ = Buffer::Allocate(count * sizeof(PixelType));
    if (bitmap) bitmap.width_ = width;
    return bitmap;
  }

  explicit operator bool() const { return static_cast<bool>(buffer_); }
  size_t width() const { return buffer_ ? width_ : 0; }
  size_t height() const { return buffer_ ? pixels().size() / width_ : 0; }

  std::span<PixelType> pixels() {
    return {reinterpret_cast<PixelType*>(buffer_.data()), buffer_.size() / sizeof(PixelType)};
  }
  std::span<const PixelType> pixels() const { return const_cast<BasicBitmap*>(this)->pixels(); }

  std::span<PixelType> Row(size_t y) { return pixels().subspan(y * width_, width_); }
  std::span<const PixelType> Row(size_t y) const { return pixels().subspan(y * width_, width_); }

 private:
  Buffer buffer_;
  size_t width_ = 0;
};

// What Blt takes.
using Bitmap = BasicBitmap<Pixel>;

struct RgbPixel {
  uint8_t Red = 0;
  uint8_t Green = 0;
  uint8_t Blue = 0;
};
static_assert(sizeof(RgbPixel) == 3);

// What the graphics library's sampler takes.
using RgbBitmap = BasicBitmap<RgbPixel>;

}  // namespace orvo
