// The processor's I/O ports, through which the board reaches the virtual machine's devices.
#pragma once

#include <cstdint>

namespace orvo::refboard {

inline uint8_t In8(uint16_t port) {
  uint8_t value;
  asm volatile("in %1, %0" : "=a"(value) : "d"(port));
  return value;
}

// As wide as the value. A device may read or write memory in answer.
template <typename Value>
void Out(uint16_t port, Value value) {
  asm volatile("out %0, %1" : : "a"(value), "d"(port) : "memory");
}

}  // namespace orvo::refboard
