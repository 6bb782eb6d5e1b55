// The physical screen during POST: its modes, and filling and copying it.
#pragma once

#include <optional>

#include "core/image/bitmap.h"
#include "platform/protocols/console_control.h"

namespace orvo {

struct PixelSize {
  size_t width = 0;
  size_t height = 0;

  constexpr size_t area() const { return width * height; }
  constexpr bool FitsIn(PixelSize other) const {
    return width <= other.width && height <= other.height;
  }
  friend constexpr bool operator==(PixelSize, PixelSize) = default;
};

inline PixelSize SizeOf(const Bitmap& image) { return {image.width(), image.height()}; }

struct PixelRect {
  size_t x = 0;
  size_t y = 0;
  PixelSize size;

  constexpr size_t right() const { return x + size.width; }
  constexpr size_t bottom() const { return y + size.height; }
  friend constexpr bool operator==(PixelRect, PixelRect) = default;
};

// Zero without a screen. Everything else here then does nothing.
PixelSize GetScreenResolution();

// Of two modes that are equally close it takes the later.
void SetClosestGraphicsMode(PixelSize wanted);

// Sets the mode for the logo, the monitor's preferred one or 1024 x 768, and blanks the screen.
void SetupGraphicsResolution();

// Tells Console Control, once that is known, who owns the screen.
void SetScreenMode(ScreenMode mode);

void BlankScreen();

// Only while the logo is up.
void FillRect(PixelRect rect, Pixel color);

// Empty when the copy cannot be made.
Bitmap CopyFromScreen(PixelRect rect);
inline Bitmap CopyWholeScreen() { return CopyFromScreen({.size = GetScreenResolution()}); }

// Fills the rectangle, which must be on the screen, from the given place of the image.
void CopyToScreen(const Bitmap& image, size_t image_x, size_t image_y, PixelRect rect);

}  // namespace orvo
