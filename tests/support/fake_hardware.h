// Ports, memory-mapped registers and model-specific registers, so that no test touches the host's.
// Each is a plain cell that reads as 0 until it is written. A CPUID leaf that is not set is all 0.
#pragma once

#include <map>
#include <utility>

#include "platform/protocols/hardware_access.h"
#include "tests/support/service.h"

namespace orvo::test {

class FakeHardware : public FakePart<FakeHardware> {
 public:
  // A test that needs real devices withholds HardwareAccessProtocol and provides its own.
  FakeHardware();

  std::map<std::pair<RegisterSpace, uint64_t>, uint64_t> registers;
  std::map<uint32_t, CpuidResult> cpuid_leaves;

 private:
  bool Cpuid(uint32_t leaf, uint32_t, CpuidResult* result);
  bool Read(RegisterSpace space, uint64_t address, size_t, uint64_t* value);
  bool Write(RegisterSpace space, uint64_t address, size_t, uint64_t value);

  HardwareAccessProtocol protocol_;
};

}  // namespace orvo::test
