// PCI configuration space: where a function is, its standard registers, and the root bridge that
// reaches them.
#pragma once

#include "platform/uefi/pci_io.h"

namespace orvo {

struct PciFunction {
  uint8_t bus = 0;
  uint8_t device = 0;
  uint8_t function = 0;

  friend constexpr bool operator==(PciFunction, PciFunction) = default;
};

inline constexpr uint8_t kPciIdRegister = 0x00;        // The vendor, then the device.
inline constexpr uint8_t kPciSubClassRegister = 0x0A;  // The class follows.
inline constexpr uint8_t kPciSecondaryBusRegister = 0x19;

constexpr uint64_t EFI_PCI_ADDRESS(PciFunction at, uint8_t offset) {
  return uint64_t{at.bus} << 24 | uint64_t{at.device} << 16 | uint64_t{at.function} << 8 | offset;
}

struct EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("2F707EBB-4A1A-11D4-9A38-0090273FC14D");
  using ConfigAccess = EFI_STATUS(EFIAPI*)(EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL*,
                                           EFI_PCI_IO_PROTOCOL_WIDTH width, uint64_t address,
                                           size_t count, void* data);

  EFI_HANDLE ParentHandle;
  void* PollMem;
  void* PollIo;
  void* Mem[2];
  void* Io[2];
  struct {
    ConfigAccess Read;
    ConfigAccess Write;
  } Pci;
};

}  // namespace orvo
