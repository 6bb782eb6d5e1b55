#include "toolkit/widgets/animated_image.h"

#include "toolkit/images/image_cache.h"
#include "toolkit/render/bitmap_surface.h"
#include "toolkit/widgets/default_looks.h"

namespace orvo {
namespace {

constexpr int kBriskMilliseconds = 33;
constexpr int kModerateMilliseconds = 62;
constexpr int kCrawlingMilliseconds = 500;

}  // namespace

PropertyList CAnimatedImage::GetDefaultLook() const { return look::kFan; }

Image CAnimatedImage::GetShownImage() const {
  if (fixed_ != Image::kNone) return fixed_;
  return static_cast<Image>(static_cast<int>(sequence_.first) - frame_);
}

void CAnimatedImage::Show(Image fixed, Sequence sequence, int frame) {
  const Image before = GetShownImage();
  fixed_ = fixed;
  sequence_ = sequence;
  frame_ = frame % sequence.length;
  if (GetShownImage() != before) GetView().MarkDirty();
}

void CAnimatedImage::SetFixedImage(Image image) { Show(image, sequence_, frame_); }

void CAnimatedImage::SetSpeedMode(SpeedMode mode) {
  switch (mode) {
    case SpeedMode::kSixFrames:
    case SpeedMode::kTenFrames:
      Show(fixed_, mode == SpeedMode::kSixFrames ? kFast : kSlow, frame_);
      [[fallthrough]];
    case SpeedMode::kBrisk:
    case SpeedMode::kAlsoBrisk:
      return animation_.SetDuration(kBriskMilliseconds);
    case SpeedMode::kCrawling:
      return animation_.SetDuration(kCrawlingMilliseconds);
    case SpeedMode::kModerate:
      return animation_.SetDuration(kModerateMilliseconds);
  }
}

void CAnimatedImage::SetRunning(bool on) {
  if (on == animation_.IsRunning()) return;
  on ? animation_.Start() : animation_.Stop();
}

void CAnimatedImage::OnTick() {
  if (GetView().IsShown()) Show(fixed_, sequence_, frame_ + 1);
}

void CAnimatedImage::Draw(CBitmapSurface& surface) {
  DrawFrame(surface);
  const ImageReference image = style().image[Look::kNormal].WithId(GetShownImage());
  DrawStretched(surface.canvas(), CImageCache::Instance().GetById(image),
                Rect::Of({}, surface.size()));
}

}  // namespace orvo
