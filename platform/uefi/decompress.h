// The firmware's own ways to open an encapsulating section.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

struct EFI_DECOMPRESS_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("D8117CFE-94A6-11D4-9A3A-0090273FC14D");
  using Self = EFI_DECOMPRESS_PROTOCOL;

  EFI_STATUS(EFIAPI* GetInfo)
  (Self*, const void* source, uint32_t source_size, uint32_t* destination_size,
   uint32_t* scratch_size);
  EFI_STATUS(EFIAPI* Decompress)
  (Self*, const void* source, uint32_t source_size, void* destination, uint32_t destination_size,
   void* scratch, uint32_t scratch_size);
};

// It is installed under the GUID of the sections that it opens.
struct EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL {
  // The caller frees the output.
  EFI_STATUS(EFIAPI* ExtractSection)
  (EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL*, const void* section, void** output, size_t* size,
   uint32_t* authentication);
};

}  // namespace orvo
