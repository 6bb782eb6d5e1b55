// Access to one PCI function.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

enum EFI_PCI_IO_PROTOCOL_WIDTH : uint32_t {
  EfiPciIoWidthUint8,
  EfiPciIoWidthUint16,
  EfiPciIoWidthUint32,
};

struct EFI_PCI_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("4CF5B200-68B8-4CA5-9EEC-B23E3F50029A");
  using Self = EFI_PCI_IO_PROTOCOL;
  using ConfigAccess = EFI_STATUS(EFIAPI*)(Self*, EFI_PCI_IO_PROTOCOL_WIDTH width, uint32_t offset,
                                           size_t count, void* data);

  void* PollMem;
  void* PollIo;
  void* Mem[2];
  void* Io[2];
  struct {
    ConfigAccess Read;
    ConfigAccess Write;
  } Pci;
  void* CopyMem;
  void* Map;
  void* Unmap;
  void* AllocateBuffer;
  void* FreeBuffer;
  void* Flush;
  EFI_STATUS(EFIAPI* GetLocation)
  (Self*, size_t* segment, size_t* bus, size_t* device, size_t* function);
};

}  // namespace orvo
