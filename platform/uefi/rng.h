// The firmware's source of random numbers, as the UEFI standard defines it.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

struct EFI_RNG_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("3152BCA5-EADE-433D-862E-C01CDC291F44");
  using Self = EFI_RNG_PROTOCOL;

  // An algorithm is named by a GUID; a null one asks for the driver's default.
  EFI_STATUS(EFIAPI* GetInfo)(Self*, size_t* list_size, EFI_GUID* algorithms);
  EFI_STATUS(EFIAPI* GetRNG)(Self*, const EFI_GUID* algorithm, size_t size, uint8_t* value);
};

}  // namespace orvo
