// The way to the display, and a copy of what it showed before something else took it over.
#pragma once

#include <span>

#include "platform/uefi/graphics_output.h"
#include "platform/uefi/pool.h"
#include "toolkit/base/geometry.h"

namespace orvo {

class CScreenBuffer {
 public:
  static CScreenBuffer& Instance();

  // The screen has the size of the device's present mode from now on.
  void Attach(EFI_GRAPHICS_OUTPUT_PROTOCOL& graphics);

  EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics() const { return graphics_; }
  Size size() const { return size_; }

  // Saves what the display shows; `Present` puts it back.
  void Capture();
  void Present();

  // Copies these parts of a picture of the screen's size to the display.
  void PresentRects(std::span<const Rect> rects, std::span<uint32_t> pixels);

 private:
  void Blt(void* pixels, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, const Rect& area, int width);

  EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics_ = nullptr;
  Size size_;
  Buffer saved_;
  Size saved_size_;
};

}  // namespace orvo
