// The Graphics Output protocol.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

struct EFI_GRAPHICS_OUTPUT_BLT_PIXEL {
  uint8_t Blue = 0;
  uint8_t Green = 0;
  uint8_t Red = 0;
  uint8_t Reserved = 0;

  friend constexpr bool operator==(EFI_GRAPHICS_OUTPUT_BLT_PIXEL,
                                   EFI_GRAPHICS_OUTPUT_BLT_PIXEL) = default;
};
static_assert(sizeof(EFI_GRAPHICS_OUTPUT_BLT_PIXEL) == 4);

using Pixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

enum EFI_GRAPHICS_OUTPUT_BLT_OPERATION : uint32_t {
  EfiBltVideoFill,
  EfiBltVideoToBltBuffer,
  EfiBltBufferToVideo,
  EfiBltVideoToVideo,
};

enum EFI_GRAPHICS_PIXEL_FORMAT : uint32_t {
  PixelRedGreenBlueReserved8BitPerColor,
  PixelBlueGreenRedReserved8BitPerColor,
  PixelBitMask,
  PixelBltOnly,
};

struct EFI_GRAPHICS_OUTPUT_MODE_INFORMATION {
  uint32_t Version;
  uint32_t HorizontalResolution;
  uint32_t VerticalResolution;
  EFI_GRAPHICS_PIXEL_FORMAT PixelFormat;
  std::array<uint32_t, 4> PixelInformation;
  uint32_t PixelsPerScanLine;
};
static_assert(sizeof(EFI_GRAPHICS_OUTPUT_MODE_INFORMATION) == 36);

struct EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE {
  uint32_t MaxMode;
  uint32_t Mode;
  EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* Info;
  size_t SizeOfInfo;
  EFI_PHYSICAL_ADDRESS FrameBufferBase;
  size_t FrameBufferSize;
};

struct EFI_GRAPHICS_OUTPUT_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("9042A9DE-23DC-4A38-96FB-7ADED080516A");
  using Self = EFI_GRAPHICS_OUTPUT_PROTOCOL;

  EFI_STATUS(EFIAPI* QueryMode)
  (Self*, uint32_t mode, size_t* size, EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** info);
  EFI_STATUS(EFIAPI* SetMode)(Self*, uint32_t mode);
  EFI_STATUS(EFIAPI* Blt)
  (Self*, Pixel* buffer, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t source_x,
   size_t source_y, size_t destination_x, size_t destination_y, size_t width, size_t height,
   size_t row_bytes);
  EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE* Mode;
};

}  // namespace orvo
