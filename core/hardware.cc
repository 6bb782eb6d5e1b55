#include "core/hardware.h"

#include <optional>

#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

std::optional<uint64_t> ReadThroughBoard(RegisterSpace space, uint64_t address, size_t size) {
  auto* board = LocateProtocol<HardwareAccessProtocol>();
  uint64_t value = 0;
  if (board == nullptr || !board->Read(board, space, address, size, &value)) return std::nullopt;
  return value;
}

bool WriteThroughBoard(RegisterSpace space, uint64_t address, size_t size, uint64_t value) {
  auto* board = LocateProtocol<HardwareAccessProtocol>();
  return board != nullptr && board->Write(board, space, address, size, value);
}

}  // namespace

CpuidResult Cpuid(uint32_t leaf, uint32_t subleaf) {
  CpuidResult result;
  auto* board = LocateProtocol<HardwareAccessProtocol>();
  if (board != nullptr && board->Cpuid(board, leaf, subleaf, &result)) return result;
  asm volatile("cpuid"
               : "=a"(result.eax), "=b"(result.ebx), "=c"(result.ecx), "=d"(result.edx)
               : "a"(leaf), "c"(subleaf));
  return result;
}

uint64_t ReadMsr(uint32_t number) {
  if (const auto value = ReadThroughBoard(RegisterSpace::kMsr, number, sizeof(uint64_t))) {
    return *value;
  }
  uint32_t low = 0;
  uint32_t high = 0;
  asm volatile("rdmsr" : "=a"(low), "=d"(high) : "c"(number));
  return uint64_t{high} << 32 | low;
}

void WriteMsr(uint32_t number, uint64_t value) {
  if (WriteThroughBoard(RegisterSpace::kMsr, number, sizeof(value), value)) return;
  const auto low = static_cast<uint32_t>(value);
  const auto high = static_cast<uint32_t>(value >> 32);
  asm volatile("wrmsr" : : "c"(number), "a"(low), "d"(high) : "memory");
}

uint8_t ReadPort(uint16_t port) {
  uint8_t value = 0;
  if (const auto answer = ReadThroughBoard(RegisterSpace::kPort, port, sizeof(value))) {
    return static_cast<uint8_t>(*answer);
  }
  asm volatile("inb %1, %0" : "=a"(value) : "Nd"(port));
  return value;
}

void WritePort(uint16_t port, uint8_t value) {
  if (WriteThroughBoard(RegisterSpace::kPort, port, sizeof(value), value)) return;
  asm volatile("outb %0, %1" : : "a"(value), "Nd"(port));
}

template <std::unsigned_integral T>
T ReadMmio(EFI_PHYSICAL_ADDRESS address) {
  if (const auto value = ReadThroughBoard(RegisterSpace::kMemory, address, sizeof(T))) {
    return static_cast<T>(*value);
  }
  return *reinterpret_cast<const volatile T*>(address);
}

template <std::unsigned_integral T>
void WriteMmio(EFI_PHYSICAL_ADDRESS address, std::type_identity_t<T> value) {
  if (WriteThroughBoard(RegisterSpace::kMemory, address, sizeof(T), value)) return;
  *reinterpret_cast<volatile T*>(address) = value;
}

template uint8_t ReadMmio<uint8_t>(EFI_PHYSICAL_ADDRESS);
template uint16_t ReadMmio<uint16_t>(EFI_PHYSICAL_ADDRESS);
template uint32_t ReadMmio<uint32_t>(EFI_PHYSICAL_ADDRESS);
template uint64_t ReadMmio<uint64_t>(EFI_PHYSICAL_ADDRESS);
template void WriteMmio<uint8_t>(EFI_PHYSICAL_ADDRESS, uint8_t);
template void WriteMmio<uint16_t>(EFI_PHYSICAL_ADDRESS, uint16_t);
template void WriteMmio<uint32_t>(EFI_PHYSICAL_ADDRESS, uint32_t);
template void WriteMmio<uint64_t>(EFI_PHYSICAL_ADDRESS, uint64_t);

}  // namespace orvo
