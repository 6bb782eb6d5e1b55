#include "toolkit/render/screen_buffer.h"

namespace orvo {
namespace {

Size ModeSize(const EFI_GRAPHICS_OUTPUT_PROTOCOL& graphics) {
  const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION& mode = *graphics.Mode->Info;
  return {static_cast<int>(mode.HorizontalResolution), static_cast<int>(mode.VerticalResolution)};
}

}  // namespace

void CScreenBuffer::Attach(EFI_GRAPHICS_OUTPUT_PROTOCOL& graphics) {
  graphics_ = &graphics;
  size_ = ModeSize(graphics);
  saved_ = {};
}

void CScreenBuffer::Capture() {
  if (graphics_ == nullptr) return;
  saved_size_ = ModeSize(*graphics_);
  saved_ = Buffer::Allocate(sizeof(Pixel) * saved_size_.width * saved_size_.height);
  if (!saved_) return;
  Blt(saved_.data(), EfiBltVideoToBltBuffer, Rect::Of({}, saved_size_), saved_size_.width);
}

void CScreenBuffer::Present() {
  if (!saved_) return;
  Blt(saved_.data(), EfiBltBufferToVideo, Rect::Of({}, saved_size_), saved_size_.width);
}

void CScreenBuffer::PresentRects(std::span<const Rect> rects, std::span<uint32_t> pixels) {
  if (graphics_ == nullptr) return;
  for (const Rect& rect : rects) Blt(pixels.data(), EfiBltBufferToVideo, rect, size_.width);
}

void CScreenBuffer::Blt(void* pixels, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, const Rect& area,
                        int width) {
  graphics_->Blt(graphics_, static_cast<Pixel*>(pixels), operation, area.left, area.top, area.left,
                 area.top, area.width(), area.height(), sizeof(Pixel) * width);
}

}  // namespace orvo
