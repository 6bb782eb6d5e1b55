// The OEM Badging protocol: pictures that the board wants on the logo screen.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

// Which corner or edge of the screen an image keeps to. Offsets count inwards from there.
enum class ImageAlignment : uint32_t {
  kTopLeft,
  kTop,
  kTopRight,
  kRight,
  kBottomRight,
  kBottom,
  kBottomLeft,
  kLeft,
  kCenter,
  kAtOffsets,
};

enum class BadgeFormat : uint32_t { kBmp, kJpeg };

struct OemBadgingProtocol {
  static constexpr EFI_GUID kGuid = Guid("170E13C0-BF1B-4218-871D-2ABDC6F887BC");

  // Gives the image numbered `instance` in a pool block and advances the number. It fails when
  // there are no more.
  EFI_STATUS(EFIAPI* GetImage)
  (OemBadgingProtocol*, uint32_t* instance, BadgeFormat* format, uint8_t** data, size_t* size,
   ImageAlignment* alignment, size_t* x, size_t* y);
};

}  // namespace orvo
