// A device that gives one file, such as a network card that boots.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

struct EFI_LOAD_FILE_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("56EC3091-954C-11D2-8E3F-00A0C969723B");

  // Without a buffer it gives the size, and EFI_BUFFER_TOO_SMALL.
  EFI_STATUS(EFIAPI* LoadFile)
  (EFI_LOAD_FILE_PROTOCOL*, const EFI_DEVICE_PATH_PROTOCOL* path, bool boot_policy, size_t* size,
   void* data);
};

}  // namespace orvo
