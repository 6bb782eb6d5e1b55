// Places, scales and draws images on the POST screen, and keeps track of where the logo is.
#pragma once

#include <optional>

#include "core/logo/graphics_screen.h"
#include "platform/uefi/badging.h"

namespace orvo {

struct ImagePlacement {
  ImageAlignment alignment = ImageAlignment::kTopLeft;
  intptr_t x = 0;
  intptr_t y = 0;
};

// Whether an image that is too large may bring about a graphics mode that suits it.
enum class ModeChange { kForbidden, kAllowed };

// A BMP or JPEG file. One that is larger than the screen is left out, which is no failure.
EFI_STATUS DrawImage(ByteView file, ImagePlacement placement, ModeChange mode_change,
                     PixelSize* decoded_size = nullptr);

// Draws the part that falls on the screen.
void DrawBltImage(const Bitmap& image, ImagePlacement placement);

// Bilinear. The result is empty when the pool is, or either size.
Bitmap ScaleImage(const Bitmap& source, PixelSize size);

// While one of these lives, what is drawn makes up the logo's extent afresh.
class LogoExtentRecording {
 public:
  LogoExtentRecording();
  LogoExtentRecording(const LogoExtentRecording&) = delete;
  LogoExtentRecording& operator=(const LogoExtentRecording&) = delete;
  ~LogoExtentRecording();
};

std::optional<PixelRect> LogoExtent();

// Whether the images of the logo are scaled to the screen. If so, the mode never changes for one.
void SetLogoScaling(bool scaled);

// A launch goes back to the resolution in which the logo was last drawn.
void RememberLogoResolution();
void RestoreLogoResolution();

}  // namespace orvo
