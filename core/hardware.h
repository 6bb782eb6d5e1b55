// The driver's only way to the processor's registers, memory-mapped registers and ports. Accesses
// are direct, unless the board publishes the hardware access protocol and takes them.
#pragma once

#include <concepts>

#include "platform/protocols/hardware_access.h"

namespace orvo {

inline constexpr uint16_t kPostCodePort = 0x80;

CpuidResult Cpuid(uint32_t leaf, uint32_t subleaf = 0);

uint64_t ReadMsr(uint32_t number);
void WriteMsr(uint32_t number, uint64_t value);

uint8_t ReadPort(uint16_t port);
void WritePort(uint16_t port, uint8_t value);

// For uint8_t, uint16_t, uint32_t and uint64_t. The type is the width of the access.
template <std::unsigned_integral T>
T ReadMmio(EFI_PHYSICAL_ADDRESS address);
template <std::unsigned_integral T>
void WriteMmio(EFI_PHYSICAL_ADDRESS address, std::type_identity_t<T> value);

}  // namespace orvo
