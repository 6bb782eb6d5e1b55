#include "setup_app/embedded/window_picture.h"

namespace orvo {
namespace {

// The part of [start, start + length) that lies in [first, end).
struct Overlap {
  Overlap(size_t start, size_t length, size_t first, size_t end)
      : begin(std::max(start, first)),
        end(start < end ? start + std::min(length, end - start) : 0) {}

  size_t begin;
  size_t end;
};

}  // namespace

bool WindowPicture::Place(const Rect& area) {
  if (area.size() != area_.size() || !pixels_) {
    const size_t count = area.empty() ? 0 : static_cast<size_t>(area.width()) * area.height();
    pixels_ = Buffer::Allocate(count * sizeof(Pixel));
  }
  area_ = pixels_ ? area : Rect();
  return static_cast<bool>(pixels_);
}

template <typename Copy>
void WindowPicture::ForEachRow(const BltBuffer& buffer, size_t x, size_t y, Copy copy) {
  const Overlap columns(x, buffer.width, area_.left, area_.right);
  const Overlap rows(y, buffer.height, area_.top, area_.bottom);
  if (columns.begin >= columns.end) return;
  const size_t pitch = buffer.row_bytes != 0 ? buffer.row_bytes / sizeof(Pixel) : buffer.width;
  auto* const own = reinterpret_cast<Pixel*>(pixels_.data());
  for (size_t row = rows.begin; row < rows.end; ++row) {
    copy(own + (row - area_.top) * area_.width() + (columns.begin - area_.left),
         buffer.pixels + (buffer.y + row - y) * pitch + buffer.x + (columns.begin - x),
         columns.end - columns.begin);
  }
}

void WindowPicture::Fill(Pixel* pixels) {
  const BltBuffer all{
      pixels, 0, 0, static_cast<size_t>(area_.width()), static_cast<size_t>(area_.height()), 0};
  WriteWindowRect(all, area_.left, area_.top);
}

void WindowPicture::WriteWindowRect(const BltBuffer& from, size_t x, size_t y) {
  // The toolkit takes the spare byte for the opacity.
  ForEachRow(from, x, y, [](Pixel* own, const Pixel* theirs, size_t count) {
    std::transform(theirs, theirs + count, own, [](Pixel pixel) {
      pixel.Reserved = UINT8_MAX;
      return pixel;
    });
  });
}

void WindowPicture::ReadWindowRect(const BltBuffer& into, size_t x, size_t y) {
  ForEachRow(into, x, y, [](const Pixel* own, Pixel* theirs, size_t count) {
    std::copy_n(own, count, theirs);
  });
}

}  // namespace orvo
