// Takes the setup driver's accesses to registers that the virtual machine does not have, and hands
// them to the simulated devices.
#pragma once

#include <functional>

#include "platform/protocols/hardware_access.h"

namespace orvo::refboard {

// The functions get the offset from the first address. A read also gets the size in bytes.
struct RegisterRange {
  RegisterSpace space;
  uint64_t first;
  uint64_t count;
  std::function<uint64_t(uint64_t offset, size_t size)> read;
  std::function<void(uint64_t offset, uint64_t value)> write = [](uint64_t, uint64_t) {};
};

// Of two ranges that hold an address, the smaller answers.
void MapRegisters(RegisterRange range);

// A register that only keeps what is written. The cell must outlive the board.
void MapCell(RegisterSpace space, uint64_t address, uint64_t& cell);

// Also answers for the processor's signature: the switches "processor" (as CPUID gives it in EAX)
// and "package" change it.
EFI_STATUS StartRegisterBus();

}  // namespace orvo::refboard
