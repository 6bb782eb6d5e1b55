#include "core/logo/graphics_screen.h"

#include <algorithm>
#include <vector>

#include "core/engine/engine_state.h"
#include "core/passwords/password_variable.h"
#include "core/text_screen/text_screen.h"
#include "platform/uefi/edid.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

using Screen = EFI_GRAPHICS_OUTPUT_PROTOCOL;

constexpr PixelSize kUsualResolution{1024, 768};

struct GraphicsMode {
  uint32_t number;
  PixelSize size;
};

PixelSize ResolutionOf(const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* info) {
  if (info == nullptr) return {};
  return {info->HorizontalResolution, info->VerticalResolution};
}

// The last mode first, since the later of two equally good ones wins.
std::vector<GraphicsMode> ModesOf(Screen& screen) {
  std::vector<GraphicsMode> modes;
  for (uint32_t number = screen.Mode->MaxMode; number-- > 0;) {
    size_t size = 0;
    EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* info = nullptr;
    if (Failed(screen.QueryMode(&screen, number, &size, &info))) continue;
    modes.push_back({number, ResolutionOf(info)});
    FreeAndClear(&info);
  }
  return modes;
}

std::optional<PixelSize> PreferredResolution(const EFI_EDID_ACTIVE_PROTOCOL& monitor) {
  if (monitor.Edid == nullptr) return std::nullopt;
  ByteReader in({monitor.Edid, monitor.SizeOfEdid});
  const auto edid = in.Read<EdidBlock>();
  const PixelSize size{edid.horizontal.active(), edid.vertical.active()};
  if (!(edid.features & EdidBlock::kFirstTimingIsPreferred) || size.area() == 0) {
    return std::nullopt;
  }
  return size;
}

std::optional<uint32_t> ChooseLogoMode(Screen& screen, std::optional<PixelSize> preferred) {
  const std::vector<GraphicsMode> modes = ModesOf(screen);
  auto found = modes.end();
  if (preferred) {
    const auto has_its_shape = [&](const GraphicsMode& mode) {
      return preferred->width * mode.size.height == preferred->height * mode.size.width;
    };
    found = std::ranges::find(modes, *preferred, &GraphicsMode::size);
    if (found == modes.end()) found = std::ranges::find_if(modes, has_its_shape);
  }
  if (found == modes.end()) found = std::ranges::find(modes, kUsualResolution, &GraphicsMode::size);
  if (found == modes.end()) return std::nullopt;
  return found->number;
}

EFI_HANDLE FirstPhysicalScreen() {
  for (EFI_HANDLE handle : HandlesWith<Screen>()) {
    if (HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(handle)) return handle;
  }
  return nullptr;
}

void Fill(PixelRect rect, Pixel color) {
  Screen* screen = Engine().GraphicsOutput;
  if (screen == nullptr) return;
  screen->Blt(screen, &color, EfiBltVideoFill, 0, 0, rect.x, rect.y, rect.size.width,
              rect.size.height, 0);
}

size_t Difference(size_t a, size_t b) { return a > b ? a - b : b - a; }

}  // namespace

PixelSize GetScreenResolution() {
  const Screen* screen = Engine().GraphicsOutput;
  return screen != nullptr && screen->Mode != nullptr ? ResolutionOf(screen->Mode->Info)
                                                      : PixelSize{};
}

void SetClosestGraphicsMode(PixelSize wanted) {
  Screen* screen = Engine().GraphicsOutput;
  if (screen == nullptr) return;
  const std::vector<GraphicsMode> modes = ModesOf(*screen);
  const auto closest = std::ranges::min_element(modes, {}, [wanted](const GraphicsMode& mode) {
    return Difference(mode.size.width, wanted.width) + Difference(mode.size.height, wanted.height);
  });
  if (closest == modes.end()) return;
  screen->SetMode(screen, closest->number);
  ForgetConsoleMirror();
}

void SetupGraphicsResolution() {
  const EFI_HANDLE handle = FirstPhysicalScreen();
  Screen* screen = handle != nullptr ? HandleProtocol<Screen>(handle) : nullptr;
  if (screen == nullptr) return;

  std::optional<PixelSize> preferred;
  if (const auto* monitor = HandleProtocol<EFI_EDID_ACTIVE_PROTOCOL>(handle)) {
    if (StoredLogoMode() != LogoMode::kScaled) return BlankScreen();
    preferred = PreferredResolution(*monitor);
  }
  const std::optional<uint32_t> mode = ChooseLogoMode(*screen, preferred);
  if (!mode) return;
  // A monitor takes a second or more to follow a change of mode.
  if (*mode != screen->Mode->Mode) screen->SetMode(screen, *mode);
  BlankScreen();
}

void SetScreenMode(ScreenMode mode) {
  if (ConsoleControlProtocol* control = Engine().ConsoleControl) control->SetMode(control, mode);
}

void BlankScreen() {
  if (Engine().GraphicsOutput == nullptr) return;
  Fill({.size = GetScreenResolution()}, Pixel{});
  ForgetConsoleMirror();
}

void FillRect(PixelRect rect, Pixel color) {
  if (Engine().LogoEnabled != LogoMode::kOff) Fill(rect, color);
}

Bitmap CopyFromScreen(PixelRect rect) {
  Screen* screen = Engine().GraphicsOutput;
  if (screen == nullptr) return {};
  Bitmap copy = Bitmap::AllocateToFill(rect.size.width, rect.size.height);
  if (!copy || Failed(screen->Blt(screen, copy.pixels().data(), EfiBltVideoToBltBuffer, rect.x,
                                  rect.y, 0, 0, rect.size.width, rect.size.height, 0))) {
    return {};
  }
  return copy;
}

void CopyToScreen(const Bitmap& image, size_t image_x, size_t image_y, PixelRect rect) {
  Screen* screen = Engine().GraphicsOutput;
  if (screen == nullptr) return;
  screen->Blt(screen, const_cast<Pixel*>(image.pixels().data()), EfiBltBufferToVideo, image_x,
              image_y, rect.x, rect.y, rect.size.width, rect.size.height,
              image.width() * sizeof(Pixel));
}

}  // namespace orvo
