#include "toolkit/widgets/frame_pictures.h"

#include <algorithm>

#include "toolkit/render/drawing.h"

namespace orvo {
namespace {

int64_t PixelsOf(Size size) { return int64_t{size.width} * size.height; }

}  // namespace

SkBitmap CFramePictures::Find(const FrameLook& look, const std::function<void(SkCanvas&)>& draw) {
  const auto found = std::find_if(pictures_.begin(), pictures_.end(),
                                  [&look](const Picture& picture) { return picture.look == look; });
  if (found != pictures_.end()) {
    std::rotate(pictures_.begin(), found, found + 1);
    return pictures_.front().pixels;
  }
  const int64_t pixels = PixelsOf(look.size);
  if (pixels > kMostPixels) return {};
  SkBitmap picture = AllocateBitmap(look.size);
  if (picture.isNull()) return {};
  {
    SkCanvas canvas(picture);
    draw(canvas);
  }
  MakeRoom(pixels);
  pictures_.insert(pictures_.begin(), {look, picture});
  pixels_ += pixels;
  return picture;
}

void CFramePictures::Clear() {
  pictures_.clear();
  pixels_ = 0;
}

void CFramePictures::MakeRoom(int64_t pixels) {
  while (!pictures_.empty() &&
         (pictures_.size() >= kMostPictures || pixels_ + pixels > kMostPixels)) {
    pixels_ -= PixelsOf(pictures_.back().look.size);
    pictures_.pop_back();
  }
}

}  // namespace orvo
