// The DXE services of the Platform Initialization standard, which dispatch a volume's drivers.
#pragma once

#include "platform/uefi/system_table.h"

namespace orvo {

struct EFI_DXE_SERVICES {
  static constexpr EFI_GUID kGuid = Guid("05AD34BA-6F02-4214-952E-4DA0398E2BB9");

  EFI_TABLE_HEADER Hdr;
  void* MemoryAndIoSpaceServices[13];
  EFI_STATUS(EFIAPI* Dispatch)();
  void* Schedule;
  void* Trust;
  // The volume must stay where it is.
  EFI_STATUS(EFIAPI* ProcessFirmwareVolume)(const void* volume, size_t size, EFI_HANDLE* handle);
};

}  // namespace orvo
