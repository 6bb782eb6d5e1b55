// Lets a board stand between the setup driver and the processor, memory-mapped registers and ports.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

struct CpuidResult {
  uint32_t eax = 0;
  uint32_t ebx = 0;
  uint32_t ecx = 0;
  uint32_t edx = 0;
};

enum class RegisterSpace : uint32_t { kPort, kMemory, kMsr };

// Each member answers whether it took the access. One that it leaves goes to the hardware.
struct HardwareAccessProtocol {
  static constexpr EFI_GUID kGuid = Guid("5D0C7E52-93B1-4A6F-8C24-E17A40B96D38");
  using Self = HardwareAccessProtocol;

  bool(EFIAPI* Cpuid)(Self*, uint32_t leaf, uint32_t subleaf, CpuidResult* result);
  // `size` is 1, 2, 4 or 8 bytes.
  bool(EFIAPI* Read)(Self*, RegisterSpace space, uint64_t address, size_t size, uint64_t* value);
  bool(EFIAPI* Write)(Self*, RegisterSpace space, uint64_t address, size_t size, uint64_t value);
};

}  // namespace orvo
