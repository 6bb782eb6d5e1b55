#include "core/logo/image_drawing.h"

#include <algorithm>

#include "core/engine/console_watch.h"
#include "core/engine/engine_state.h"
#include "core/image/bmp.h"
#include "core/image/jpeg.h"
#include "core/image/refusals.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

struct LogoState {
  bool scaled = true;
  bool recording = false;
  std::optional<PixelRect> extent;
  PixelSize resolution;
};

ModuleState<LogoState> g_logo;

// A logo looks best in two fifths of the screen each way, centred on the golden section.
constexpr size_t LogoShareOf(size_t pixels) { return pixels * 4 / 10; }
constexpr PixelSize LogoBoxOf(PixelSize screen) {
  return {LogoShareOf(screen.width), LogoShareOf(screen.height)};
}
constexpr intptr_t TopAtGoldenSection(PixelSize image, PixelSize screen) {
  return static_cast<intptr_t>(screen.height * 382 / 1000 - image.height / 2);
}

struct Corner {
  intptr_t left;
  intptr_t top;
};

Corner CornerOf(PixelSize image, PixelSize screen, ImagePlacement placement) {
  // Far outside any screen, yet safe to calculate with.
  const intptr_t x = std::clamp<intptr_t>(placement.x, INT32_MIN, INT32_MAX);
  const intptr_t y = std::clamp<intptr_t>(placement.y, INT32_MIN, INT32_MAX);
  const auto spare_x = static_cast<intptr_t>(screen.width - image.width);
  const auto spare_y = static_cast<intptr_t>(screen.height - image.height);
  switch (placement.alignment) {
    case ImageAlignment::kTop:
      return {spare_x / 2, y};
    case ImageAlignment::kTopRight:
      return {spare_x - x, y};
    case ImageAlignment::kRight:
      return {spare_x - x, spare_y / 2};
    case ImageAlignment::kBottomRight:
      return {spare_x - x, spare_y - y};
    case ImageAlignment::kBottom:
      return {spare_x / 2, spare_y - y};
    case ImageAlignment::kBottomLeft:
      return {x, spare_y - y};
    case ImageAlignment::kLeft:
      return {x, spare_y / 2};
    case ImageAlignment::kCenter:
      return {spare_x / 2,
              image.FitsIn(LogoBoxOf(screen)) ? TopAtGoldenSection(image, screen) : spare_y / 2};
    default:
      return {x, y};
  }
}

// What shows of an image along one direction.
struct VisibleSpan {
  size_t in_image;
  size_t on_screen;
  size_t length;
};

VisibleSpan ClipToScreen(intptr_t start, size_t image, size_t screen) {
  const size_t in_image = std::min<size_t>(std::max<intptr_t>(-start, 0), image);
  const size_t on_screen = std::min<size_t>(std::max<intptr_t>(start, 0), screen);
  return {in_image, on_screen, std::min(image - in_image, screen - on_screen)};
}

void RecordLogoPosition(PixelRect drawn) {
  const PixelRect before = g_logo->extent.value_or(drawn);
  const size_t x = std::min(before.x, drawn.x);
  const size_t y = std::min(before.y, drawn.y);
  g_logo->extent = {
      x,
      y,
      {std::max(before.right(), drawn.right()) - x, std::max(before.bottom(), drawn.bottom()) - y}};
}

// The largest size of the image's shape in the logo's box.
PixelSize ScaledSize(PixelSize image, PixelSize screen) {
  const PixelSize box = LogoBoxOf(screen);
  if (image.width * box.height < image.height * box.width) {
    return {LogoShareOf(screen.height * image.width) / image.height, box.height};
  }
  return {box.width, LogoShareOf(screen.width * image.height) / image.width};
}

void DrawScaled(const Bitmap& original, ImagePlacement placement) {
  const PixelSize screen = GetScreenResolution();
  const Bitmap scaled = ScaleImage(original, ScaledSize(SizeOf(original), screen));
  const Bitmap& image = scaled ? scaled : original;
  if (placement.alignment == ImageAlignment::kTop) {
    placement.y = TopAtGoldenSection(SizeOf(image), screen);
  }
  DrawBltImage(image, placement);
}

EFI_STATUS Decode(ByteView file, Bitmap& image) {
  if (IsBmp(file)) return DecodeBmpImage(file, image);
  return IsJpeg(file) ? DecodeJpegImage(file, image) : EFI_UNSUPPORTED;
}

// Else a screen stays black and nobody knows why.
void LogUndrawn(ByteView file, EFI_STATUS status) {
  if (status != EFI_UNSUPPORTED) return DebugPrint("POST image not shown: %r\n", status);
  DebugPrint(
      "POST image not shown: it is %a, where baseline colour JPEG and uncompressed BMP files of "
      "1, 4, 8, 24 or 32 bits are taken\n",
      RefusedImageKind(file));
}

// Positions between pixels have eight bits of fraction.
constexpr int kFractionBits = 8;
constexpr int kOne = 1 << kFractionBits;

struct Neighbours {
  size_t near;
  size_t far;
  int fraction;
};

Neighbours NeighboursAt(size_t position, size_t count) {
  const size_t near = position >> kFractionBits;
  return {near, std::min(near + 1, count - 1), static_cast<int>(position % kOne)};
}

int Between(int near, int far, int fraction) { return near * kOne + (far - near) * fraction; }

}  // namespace

EFI_STATUS DrawImage(ByteView file, ImagePlacement placement, ModeChange mode_change,
                     PixelSize* decoded_size) {
  if (decoded_size != nullptr) *decoded_size = {};
  LocateGraphicsOutput();
  if (Engine().GraphicsOutput == nullptr) return EFI_UNSUPPORTED;
  Bitmap image;
  if (const EFI_STATUS status = Decode(file, image); Failed(status)) {
    LogUndrawn(file, status);
    return status;
  }
  const PixelSize size = SizeOf(image);
  if (decoded_size != nullptr) *decoded_size = size;

  if (mode_change == ModeChange::kAllowed && !g_logo->scaled &&
      !size.FitsIn(GetScreenResolution())) {
    SetClosestGraphicsMode(size);
  }
  RememberLogoResolution();
  if (g_logo->recording && g_logo->scaled) {
    DrawScaled(image, placement);
  } else if (size.FitsIn(GetScreenResolution())) {
    DrawBltImage(image, placement);
  }
  return EFI_SUCCESS;
}

void DrawBltImage(const Bitmap& image, ImagePlacement placement) {
  const PixelSize resolution = GetScreenResolution();
  const Corner corner = CornerOf(SizeOf(image), resolution, placement);
  const VisibleSpan across = ClipToScreen(corner.left, image.width(), resolution.width);
  const VisibleSpan down = ClipToScreen(corner.top, image.height(), resolution.height);
  const PixelRect drawn{across.on_screen, down.on_screen, {across.length, down.length}};
  if (drawn.size.area() == 0) return;
  CopyToScreen(image, across.in_image, down.in_image, drawn);
  if (g_logo->recording) RecordLogoPosition(drawn);
}

Bitmap ScaleImage(const Bitmap& source, PixelSize size) {
  Bitmap scaled = source ? Bitmap::AllocateToFill(size.width, size.height) : Bitmap();
  if (!scaled) return {};
  const size_t step_x = source.width() * kOne / size.width;
  const size_t step_y = source.height() * kOne / size.height;

  Pixel* out = scaled.pixels().data();
  for (size_t y = 0; y < size.height; ++y) {
    const Neighbours down = NeighboursAt(y * step_y, source.height());
    const std::span<const Pixel> upper = source.Row(down.near);
    const std::span<const Pixel> lower = source.Row(down.far);
    for (size_t x = 0; x < size.width; ++x) {
      const Neighbours across = NeighboursAt(x * step_x, source.width());
      const auto blend = [&](uint8_t Pixel::*channel) {
        const int top =
            Between(upper[across.near].*channel, upper[across.far].*channel, across.fraction);
        const int bottom =
            Between(lower[across.near].*channel, lower[across.far].*channel, across.fraction);
        return static_cast<uint8_t>(Between(top, bottom, down.fraction) >> 2 * kFractionBits);
      };
      *out++ = {blend(&Pixel::Blue), blend(&Pixel::Green), blend(&Pixel::Red)};
    }
  }
  return scaled;
}

LogoExtentRecording::LogoExtentRecording() {
  g_logo->recording = true;
  g_logo->extent.reset();
}

LogoExtentRecording::~LogoExtentRecording() { g_logo->recording = false; }

std::optional<PixelRect> LogoExtent() { return g_logo->extent; }

void SetLogoScaling(bool scaled) { g_logo->scaled = scaled; }

void RememberLogoResolution() { g_logo->resolution = GetScreenResolution(); }

void RestoreLogoResolution() {
  const PixelSize wanted = g_logo->resolution;
  if (wanted.area() != 0 && wanted != GetScreenResolution()) SetClosestGraphicsMode(wanted);
}

}  // namespace orvo
