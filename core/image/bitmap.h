// A decoded picture: rows of pixels from the top, with nothing between them.
#pragma once

#include <span>

#include "platform/uefi/graphics_output.h"
#include "platform/uefi/pages.h"
#include "platform/uefi/pool.h"

namespace orvo {

// Keeps every picture below 4 GiB.
inline constexpr uint64_t kPixelCountLimit = uint64_t{1} << 30;

// A picture from this size on, such as a copy of the screen, takes whole pages.
inline constexpr size_t kPagedPictureBytes = 64 * 1024;

template <typename PixelType>
class BasicBitmap {
 public:
  BasicBitmap() = default;

  // Black. It is false when the firmware has no room, or the size is nothing or beyond the limit.
  [[nodiscard]] static BasicBitmap Allocate(uint32_t width, uint32_t height) {
    BasicBitmap bitmap = AllocateToFill(width, height);
    if (bitmap.pages_) ZeroBytes(bitmap.pages_.bytes());
    return bitmap;
  }

  // The same with the pixels of a large picture left as they come, for a caller that writes every
  // one before the picture is shown, and drops it when it cannot.
  [[nodiscard]] static BasicBitmap AllocateToFill(uint32_t width, uint32_t height) {
    BasicBitmap bitmap;
    const uint64_t count = uint64_t{width} * height;
    if (count >= kPixelCountLimit) return bitmap;
    const size_t size = count * sizeof(PixelType);
    if (size < kPagedPictureBytes) {
      bitmap.pool_ = Buffer::Allocate(size);
    } else {
      bitmap.pages_ = PageBlock::AllocateToFill(size);
    }
    if (bitmap) bitmap.width_ = width;
    return bitmap;
  }

  explicit operator bool() const { return !bytes().empty(); }
  size_t width() const { return *this ? width_ : 0; }
  size_t height() const { return *this ? pixels().size() / width_ : 0; }

  std::span<PixelType> pixels() {
    const MutableBytes storage = bytes();
    return {reinterpret_cast<PixelType*>(storage.data()), storage.size() / sizeof(PixelType)};
  }
  std::span<const PixelType> pixels() const { return const_cast<BasicBitmap*>(this)->pixels(); }

  std::span<PixelType> Row(size_t y) { return pixels().subspan(y * width_, width_); }
  std::span<const PixelType> Row(size_t y) const { return pixels().subspan(y * width_, width_); }

 private:
  MutableBytes bytes() { return pool_ ? pool_.bytes() : pages_.bytes(); }
  ByteView bytes() const { return pool_ ? pool_.bytes() : pages_.bytes(); }

  // One of the two holds the pixels.
  Buffer pool_;
  PageBlock pages_;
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
