#include "core/post/progress_bar.h"

#include <algorithm>

#include "core/logo/graphics_screen.h"
#include "core/post/dialog_override.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

constexpr Pixel kBackgroundColor{};
constexpr Pixel kBarColor{192, 192, 192};
constexpr size_t kBorderPixels = 2;

struct ProgressBar {
  std::optional<PixelRect> place;
  size_t step_width = 0;
  size_t position = 0;
  bool drawing_enabled = false;
};

ModuleState<ProgressBar> g_bar;

void DrawBorder(PixelRect rect) {
  const PixelSize level{rect.size.width, std::min(kBorderPixels, rect.size.height)};
  const PixelSize upright{std::min(kBorderPixels, rect.size.width), rect.size.height};
  FillRect({rect.x, rect.y, level}, kBarColor);
  FillRect({rect.x, rect.bottom() - level.height, level}, kBarColor);
  FillRect({rect.x, rect.y, upright}, kBarColor);
  FillRect({rect.right() - upright.width, rect.y, upright}, kBarColor);
}

void PaintProgressBar(const ProgressBar& bar) {
  const PixelRect place = *bar.place;
  if (!bar.drawing_enabled || bar.position > place.size.width) return;
  FillRect(place, kBackgroundColor);
  FillRect({place.x, place.y, {bar.position, place.size.height}}, kBarColor);
  DrawBorder(place);
}

}  // namespace

EFI_STATUS EFIAPI InitProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps) {
  if (auto* other = LocateDialogOverride()) {
    return other->InitProgressBar(x, y, width, height, steps);
  }
  if (steps == 0) return EFI_INVALID_PARAMETER;
  ProgressBar& bar = *g_bar;
  bar.step_width = width / steps;
  bar.place = {x, y, {bar.step_width * steps, height}};
  bar.drawing_enabled = false;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI StepProgressBar() {
  if (auto* other = LocateDialogOverride()) return other->StepProgressBar();
  if (!g_bar->place) return EFI_UNSUPPORTED;
  g_bar->position += g_bar->step_width;
  PaintProgressBar(*g_bar);
  return EFI_SUCCESS;
}

void RevealProgressBar() {
  g_bar->drawing_enabled = true;
  if (g_bar->place) PaintProgressBar(*g_bar);
}

}  // namespace orvo
