#include "core/logo/post_logo.h"

#include "core/engine/console_watch.h"
#include "core/engine/engine_state.h"
#include "core/logo/boot_graphics_table.h"
#include "core/logo/image_drawing.h"
#include "core/passwords/password_variable.h"
#include "core/strings/glyphs.h"
#include "core/strings/hii_protocols.h"
#include "core/strings/hii_strings.h"
#include "core/text_screen/text_screen.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

constexpr PixelSize kHighResolution{3840, 2160};

constexpr intptr_t kPromptAboveBottom = 60;
constexpr Pixel kPromptColor{152, 152, 152};

// Draws the images of the logo screen, of which only the first may change the graphics mode.
class LogoPainter {
 public:
  void DrawLogo();
  void DrawBadges(OemBadgingProtocol& badging);

  bool all_drawn() const { return all_drawn_; }

 private:
  void Draw(ByteView file, ImagePlacement placement);

  ModeChange mode_change_ = ModeChange::kAllowed;
  bool all_drawn_ = true;
};

void LogoPainter::DrawLogo() {
  PagedFile file;
  if (Failed(ReadFvFile(kPostLogoFile, file))) return;
  const bool scaled = StoredLogoMode() == LogoMode::kScaled;
  SetLogoScaling(scaled);
  if (scaled) SetupGraphicsResolution();
  Draw(file.view(), {scaled ? ImageAlignment::kTop : ImageAlignment::kCenter});
}

void LogoPainter::DrawBadges(OemBadgingProtocol& badging) {
  for (uint32_t instance = 0;;) {
    const uint32_t asked_for = instance;
    BadgeFormat format = {};
    uint8_t* data = nullptr;
    size_t size = 0;
    ImageAlignment alignment = {};
    size_t x = 0;
    size_t y = 0;
    if (Failed(badging.GetImage(&badging, &instance, &format, &data, &size, &alignment, &x, &y))) {
      return;
    }
    const Buffer badge = Buffer::Adopt(data, size);
    Draw(badge.view(), {alignment, static_cast<intptr_t>(x), static_cast<intptr_t>(y)});
    if (instance == asked_for) ++instance;
  }
}

void LogoPainter::Draw(ByteView file, ImagePlacement placement) {
  const ModeChange mode_change = std::exchange(mode_change_, ModeChange::kForbidden);
  if (Failed(DrawImage(file, placement, mode_change))) all_drawn_ = false;
}

bool DrawLogoAndBadges() {
  const LogoExtentRecording recording;
  LogoPainter painter;
  painter.DrawLogo();
  for (EFI_HANDLE handle : HandlesWith<OemBadgingProtocol>()) {
    if (auto* badging = HandleProtocol<OemBadgingProtocol>(handle)) painter.DrawBadges(*badging);
  }
  return painter.all_drawn();
}

void PublishLogo() {
  const std::optional<PixelRect> extent = LogoExtent();
  if (!extent || StoredLogoMode() != LogoMode::kScaled) return;
  Buffer image = CaptureScreenToBmp(*extent);
  if (image) InstallBootGraphicsTable(std::move(image), extent->x, extent->y);
}

// How far the text screen lies from the edge, given that the console centres it.
intptr_t Margin(size_t screen_pixels, size_t text_pixels) {
  return (static_cast<intptr_t>(screen_pixels) - static_cast<intptr_t>(text_pixels)) / 2;
}

}  // namespace

void ShowPostLogo() {
  if (DrawLogoAndBadges()) {
    PublishLogo();
    if (!IsHighResolutionScreen()) DrawPromptLine(TextOf(Text::kPostPrompt));
  }
  RememberLogoResolution();
}

bool IsHighResolutionScreen() {
  const PixelSize screen = GetScreenResolution();
  return screen.width >= kHighResolution.width || screen.height >= kHighResolution.height;
}

void DrawHighResPrompt() {
  PagedFile file;
  if (!IsHighResolutionScreen() || Failed(ReadFvFile(kHighResPromptFile, file))) return;
  DrawPromptImage(file.view());
}

void DrawPromptImage(ByteView file) {
  SetLogoScaling(false);
  const LogoExtentRecording recording;
  DrawImage(file, {ImageAlignment::kBottom}, ModeChange::kAllowed);
}

void DrawPromptLine(const std::u16string& text) {
  DrawPostText(text.c_str(), 0, kPromptAboveBottom, ImageAlignment::kBottom, kPromptColor, Pixel{});
}

EFI_STATUS EFIAPI DrawPostText(const char16_t* text, intptr_t x, intptr_t y,
                               ImageAlignment alignment, Pixel foreground, Pixel background) {
  if (System().ConOut == nullptr) return EFI_NOT_READY;
  LocateGraphicsOutput();
  if (Failed(LocateHiiProtocols()) || GetScreenResolution().area() == 0 ||
      Engine().LogoEnabled == LogoMode::kOff) {
    return EFI_UNSUPPORTED;
  }
  if (text == nullptr || *text == 0) return EFI_SUCCESS;

  Bitmap image;
  const EFI_STATUS status = RenderStringImage(text, foreground, background, image);
  if (Failed(status)) return status;
  DrawBltImage(image, {alignment, x, y});
  return status;
}

size_t DrawSmallLogo() {
  PagedFile file;
  if (Failed(ReadFvFile(kSmallLogoFile, file))) return 0;
  const PixelSize screen = GetScreenResolution();
  const TextGeometry text = ScreenGeometry();
  const ImagePlacement corner{ImageAlignment::kTopLeft,
                              Margin(screen.width, text.columns * EFI_GLYPH_WIDTH),
                              Margin(screen.height, text.rows * EFI_GLYPH_HEIGHT)};
  PixelSize size;
  DrawImage(file.view(), corner, ModeChange::kForbidden, &size);
  return (size.height + EFI_GLYPH_HEIGHT - 1) / EFI_GLYPH_HEIGHT;
}

}  // namespace orvo
