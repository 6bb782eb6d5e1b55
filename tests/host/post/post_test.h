// The fixture of the POST tests: a board whose logo, passwords and pictures a test chooses before
// it starts the driver.
#pragma once

#include <gmock/gmock.h>

#include "core/image/bmp_format.h"
#include "core/logo/graphics_screen.h"
#include "platform/protocols/password_record.h"
#include "platform/protocols/post_screen.h"
#include "platform/uefi/byte_writer.h"
#include "platform/uefi/protocol.h"
#include "tests/support/engine.h"
#include "tests/support/firmware_test.h"

namespace orvo {

inline void PrintTo(const PixelRect& rect, std::ostream* out) {
  *out << rect.size.width << " x " << rect.size.height << " at " << rect.x << ", " << rect.y;
}

namespace test {

inline constexpr Pixel kRed{.Red = 0xFF};
inline constexpr Pixel kGreen{.Green = 0xFF};

inline Bytes SolidBmp(uint32_t width, uint32_t height, Pixel color) {
  ByteWriter file;
  file.Write(bmp::FileHeader{.signature = bmp::kSignature,
                             .pixel_offset = sizeof(bmp::FileHeader) + sizeof(bmp::InfoHeader)});
  file.Write(bmp::InfoHeader{sizeof(bmp::InfoHeader), width, height, 1, 32});
  return file.Append(ElementBytes(std::vector(size_t{width} * height, color))).Take();
}

class PostTest : public FirmwareTest {
 protected:
  void Start() {
    firmware.variables.Set(kSetupEngineVariable, kStoredBootOnly, record);
    ASSERT_EQ(StartEngine(), EFI_SUCCESS);
  }

  PostScreenProtocol& service() { return *LocateProtocol<PostScreenProtocol>(); }

  // The smallest rectangle around all pixels of the colour.
  PixelRect Where(Pixel color) {
    const std::span<const Pixel> pixels = firmware.screen.pixels();
    const size_t width = firmware.screen.width();
    size_t left = SIZE_MAX, top = SIZE_MAX, right = 0, bottom = 0;
    for (size_t at = 0; at < pixels.size(); ++at) {
      if (pixels[at] != color) continue;
      left = std::min(left, at % width);
      right = std::max(right, at % width + 1);
      top = std::min(top, at / width);
      bottom = at / width + 1;
    }
    return right == 0 ? PixelRect{} : PixelRect{left, top, {right - left, bottom - top}};
  }

  PasswordRecord record = {.logo = LogoMode::kOwnSize};
};

}  // namespace test
}  // namespace orvo
