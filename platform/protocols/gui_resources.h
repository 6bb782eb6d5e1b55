// What the board's firmware holds for the graphical setup: its font files and its pictures.
#pragma once

#include <cstddef>

#include "platform/uefi/types.h"

namespace orvo {

// Raw files in a firmware volume. The first is the font of all text that names none.
inline constexpr std::array kGuiFontFiles = {
    Guid("10131007-9EDD-469F-A07A-6D875C1FF85F"),
    Guid("5C617E2E-B148-41C2-A6BA-886BC6A09420"),
    Guid("F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1"),
};

inline constexpr EFI_GUID kGuiImagePackage = Guid("CC5840D2-D8EA-459E-BAF4-349AC710EBBE");

// Hands out encoded images by package and id. The bytes stay the protocol's, and last until the
// package is closed. The members that are untyped belong to other clients.
struct ImageResourceProtocol {
  static constexpr EFI_GUID kGuid = Guid("DE97C321-8C29-4AA7-8543-18F4C3949A18");

  void* other[16];
  EFI_STATUS(EFIAPI* OpenPackage)(const EFI_GUID* package);
  EFI_STATUS(EFIAPI* GetImage)
  (const EFI_GUID* package, uint16_t id, const uint8_t** data, size_t* size);
  EFI_STATUS(EFIAPI* ClosePackage)(const EFI_GUID* package);
  // For the ids that are the frames of a sequence.
  EFI_STATUS(EFIAPI* GetSequenceImage)
  (const EFI_GUID* package, uint16_t id, uint32_t sequence_kind, uint32_t frame,
   const uint8_t** data, size_t* size);
};
static_assert(offsetof(ImageResourceProtocol, OpenPackage) == 0x80);
static_assert(offsetof(ImageResourceProtocol, GetSequenceImage) == 0x98);

}  // namespace orvo
