/*
 * Answers hardware accesses from two maps that a test can fill and inspect. Write stores into the
 * map that Read looks in, and each call reports success.
 */
#include "tests/support/fake_hardware.h"

#include "tests/support/fake_firmware.h"

namespace orvo::test {

FakeHardware::FakeHardware()
    : protocol_{Serve<&FakeHardware::Cpuid>::Call, Serve<&FakeHardware::Read>::Call,
                Serve<&FakeHardware::Write>::Call} {
  Firmware().protocols.Provide(&protocol_);
}

bool FakeHardware::Cpuid(uint32_t leaf, uint32_t, CpuidResult* result) {
  *result = cpuid_leaves[leaf];
  return true;
}

bool FakeHardware::Read(RegisterSpace space, uint64_t address, size_t, uint64_t* value) {
  // Uses find and not [], so that reading adds no cell to `registers`.
  const auto cell = registers.find({space, address});
  *value = cell != registers.end() ? cell->second : 0;
  return true;
}

bool FakeHardware::Write(RegisterSpace space, uint64_t address, size_t, uint64_t value) {
  registers[{space, address}] = value;
  return true;
}

}  // namespace orvo::test
