#include "tests/support/fake_screen.h"

#include <cstring>

#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

constexpr uint8_t kAdapterFunctionAndDevice[] = {0, 0x1E};

EFI_GRAPHICS_OUTPUT_MODE_INFORMATION Describe(FakeScreen::Size size) {
  return {.HorizontalResolution = size.width,
          .VerticalResolution = size.height,
          .PixelFormat = PixelBltOnly,
          .PixelsPerScanLine = size.width};
}

}  // namespace

FakeScreen::FakeScreen()
    : graphics_{Serve<&FakeScreen::QueryMode, Service::kQueryGraphicsMode>::Call,
                Serve<&FakeScreen::SetMode, Service::kSetGraphicsMode>::Call,
                Serve<&FakeScreen::Blt, Service::kBlt>::Call, &mode_},
      control_{Serve<&FakeScreen::GetScreenMode>::Call,
               Serve<&FakeScreen::SetScreenMode, Service::kSetScreenMode>::Call,
               Serve<&FakeScreen::LockStdIn>::Call} {
  SetModes({{640, 480}, {800, 600}, {1024, 768}}, 2);
  FakeProtocols& protocols = Firmware().protocols;
  DevicePath adapter;
  adapter.Append(kPciNode, kAdapterFunctionAndDevice);
  handle_ = protocols.Provide(&graphics_, protocols.ProvidePath(adapter.view()));
  protocols.Provide(&control_);
}

void FakeScreen::SetModes(std::vector<Size> modes, uint32_t current) {
  modes_ = std::move(modes);
  mode_.MaxMode = static_cast<uint32_t>(modes_.size());
  SetMode(current);
}

std::span<Pixel> FakeScreen::pixels() {
  pixels_.resize(width() * height());
  return pixels_;
}

EFI_STATUS FakeScreen::QueryMode(uint32_t mode, size_t* size,
                                 EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** info) {
  if (mode >= modes_.size() || size == nullptr || info == nullptr) return EFI_INVALID_PARAMETER;
  *size = sizeof(**info);
  *info = static_cast<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION*>(
      Firmware().pool.Give(BytesOf(Describe(modes_[mode]))));
  return EFI_SUCCESS;
}

EFI_STATUS FakeScreen::SetMode(uint32_t mode) {
  if (mode >= modes_.size()) return EFI_UNSUPPORTED;
  mode_.Mode = mode;
  info_ = Describe(modes_[mode]);
  pixels_.clear();
  return EFI_SUCCESS;
}

EFI_STATUS FakeScreen::Blt(Pixel* buffer, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation,
                           size_t source_x, size_t source_y, size_t destination_x,
                           size_t destination_y, size_t width, size_t height, size_t row_bytes) {
  const bool reads_screen = operation == EfiBltVideoToBltBuffer || operation == EfiBltVideoToVideo;
  const bool writes_screen = operation != EfiBltVideoToBltBuffer;
  const auto fits = [&](size_t x, size_t y) {
    return x <= this->width() && width <= this->width() - x && y <= this->height() &&
           height <= this->height() - y;
  };
  if (operation > EfiBltVideoToVideo || width == 0 || height == 0 ||
      (reads_screen && !fits(source_x, source_y)) ||
      (writes_screen && !fits(destination_x, destination_y))) {
    return EFI_INVALID_PARAMETER;
  }
  blts_.push_back({operation, writes_screen ? destination_x : source_x,
                   writes_screen ? destination_y : source_y, width, height});

  const size_t buffer_stride = row_bytes != 0 ? row_bytes / sizeof(Pixel) : width;
  const auto address = [&](bool on_screen, size_t x, size_t y) {
    return on_screen ? &pixels()[y * this->width() + x] : buffer + y * buffer_stride + x;
  };
  for (size_t i = 0; i < height; ++i) {
    // Rows that overlap are moved from the far end.
    const size_t row = destination_y > source_y ? height - 1 - i : i;
    Pixel* to = address(writes_screen, destination_x, destination_y + row);
    if (operation == EfiBltVideoFill) {
      std::fill_n(to, width, *buffer);
    } else {
      std::memmove(to, address(reads_screen, source_x, source_y + row), width * sizeof(Pixel));
    }
  }
  return EFI_SUCCESS;
}

EFI_STATUS FakeScreen::GetScreenMode(ScreenMode* mode, bool* has_graphics, bool* locked) {
  if (mode != nullptr) *mode = screen_mode;
  if (has_graphics != nullptr) *has_graphics = true;
  if (locked != nullptr) *locked = input_locked;
  return EFI_SUCCESS;
}

EFI_STATUS FakeScreen::SetScreenMode(ScreenMode mode) {
  screen_mode = mode;
  return EFI_SUCCESS;
}

EFI_STATUS FakeScreen::LockStdIn(const char16_t*) {
  input_locked = true;
  return EFI_SUCCESS;
}

}  // namespace orvo::test
