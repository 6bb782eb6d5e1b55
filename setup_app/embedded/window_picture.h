// The pixels of the embedded component's window, which is all of the screen that the component can
// reach. What a transfer has outside them is left out.
#pragma once

#include "platform/uefi/graphics_output.h"
#include "platform/uefi/pool.h"
#include "toolkit/base/geometry.h"

namespace orvo {

// A rectangle in the caller's buffer, as Blt describes it.
struct BltBuffer {
  Pixel* pixels;
  size_t x;
  size_t y;
  size_t width;
  size_t height;
  size_t row_bytes;  // 0 when the rows are `width` pixels long.
};

class WindowPicture {
 public:
  // Where it is on the screen. Another size starts black. False when there is no room for it.
  bool Place(const Rect& area);

  // From pixels of its own size.
  void Fill(Pixel* pixels);

  // The coordinates are the screen's.
  void WriteWindowRect(const BltBuffer& from, size_t x, size_t y);
  void ReadWindowRect(const BltBuffer& into, size_t x, size_t y);

  ByteView bytes() const { return pixels_.view(); }

 private:
  template <typename Copy>
  void ForEachRow(const BltBuffer& buffer, size_t x, size_t y, Copy copy);

  Rect area_;
  Buffer pixels_;
};

}  // namespace orvo
