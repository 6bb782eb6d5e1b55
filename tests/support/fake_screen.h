// The frame buffer behind Graphics Output, and Console Control. Console text is not drawn here.
#pragma once

#include <span>
#include <vector>

#include "platform/protocols/console_control.h"
#include "platform/uefi/graphics_output.h"
#include "tests/support/service.h"

namespace orvo::test {

class FakeScreen : public FakePart<FakeScreen> {
 public:
  struct Size {
    uint32_t width;
    uint32_t height;
  };

  // The rectangle is the one on the screen: what was written, or else what was read.
  struct BltCall {
    EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation;
    size_t x;
    size_t y;
    size_t width;
    size_t height;

    friend bool operator==(const BltCall&, const BltCall&) = default;
  };

  FakeScreen();

  // At first they are 640 x 480, 800 x 600 and 1024 x 768, and the last is set.
  void SetModes(std::vector<Size> modes, uint32_t current);

  // It has a device path, as a physical screen does.
  EFI_HANDLE handle() const { return handle_; }

  uint32_t mode() const { return mode_.Mode; }
  size_t width() const { return info_.HorizontalResolution; }
  size_t height() const { return info_.VerticalResolution; }

  // Row by row from the top.
  std::span<Pixel> pixels();
  Pixel At(size_t x, size_t y) { return pixels()[y * width() + x]; }

  const std::vector<BltCall>& blts() const { return blts_; }
  void ClearBlts() { blts_.clear(); }

  ScreenMode screen_mode = ScreenMode::kText;
  bool input_locked = false;

 private:
  EFI_STATUS QueryMode(uint32_t mode, size_t* size, EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** info);
  EFI_STATUS SetMode(uint32_t mode);
  EFI_STATUS Blt(Pixel* buffer, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t source_x,
                 size_t source_y, size_t destination_x, size_t destination_y, size_t width,
                 size_t height, size_t row_bytes);

  EFI_STATUS GetScreenMode(ScreenMode* mode, bool* has_graphics, bool* locked);
  EFI_STATUS SetScreenMode(ScreenMode mode);
  EFI_STATUS LockStdIn(const char16_t* password);

  EFI_GRAPHICS_OUTPUT_PROTOCOL graphics_;
  ConsoleControlProtocol control_;
  EFI_HANDLE handle_ = nullptr;
  EFI_GRAPHICS_OUTPUT_MODE_INFORMATION info_ = {};
  EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE mode_ = {.Info = &info_, .SizeOfInfo = sizeof(info_)};
  std::vector<Size> modes_;
  std::vector<Pixel> pixels_;  // Empty until someone needs it.
  std::vector<BltCall> blts_;
};

}  // namespace orvo::test
