#include "refboard/simulation/register_bus.h"

#include <vector>

#include "platform/protocols/board_registers.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"
#include "refboard/outside/switches.h"

namespace orvo::refboard {
namespace {

constexpr uint32_t kUsualProcessor = 0x660F51;
constexpr uint32_t kUsualPackage = 2;

struct RegisterBus {
  std::vector<RegisterRange> ranges;
  CpuidResult signature;
  HardwareAccessProtocol protocol = {};
  PublishedProtocol published;
};

ModuleState<RegisterBus> g_bus;

const RegisterRange* RangeAt(RegisterSpace space, uint64_t address) {
  const RegisterRange* found = nullptr;
  for (const RegisterRange& range : g_bus->ranges) {
    if (range.space != space || address - range.first >= range.count) continue;
    if (found == nullptr || range.count < found->count) found = &range;
  }
  return found;
}

bool EFIAPI Cpuid(HardwareAccessProtocol*, uint32_t leaf, uint32_t, CpuidResult* result) {
  if (leaf == kExtendedSignatureLeaf) *result = g_bus->signature;
  return leaf == kExtendedSignatureLeaf;
}

bool EFIAPI Read(HardwareAccessProtocol*, RegisterSpace space, uint64_t address, size_t size,
                 uint64_t* value) {
  const RegisterRange* range = RangeAt(space, address);
  if (range != nullptr) *value = range->read(address - range->first, size);
  return range != nullptr;
}

bool EFIAPI Write(HardwareAccessProtocol*, RegisterSpace space, uint64_t address, size_t,
                  uint64_t value) {
  const RegisterRange* range = RangeAt(space, address);
  if (range != nullptr) range->write(address - range->first, value);
  return range != nullptr;
}

}  // namespace

void MapRegisters(RegisterRange range) { g_bus->ranges.push_back(std::move(range)); }

void MapCell(RegisterSpace space, uint64_t address, uint64_t& cell) {
  MapRegisters({space, address, 1, [&cell](uint64_t, size_t) { return cell; },
                [&cell](uint64_t, uint64_t value) { cell = value; }});
}

EFI_STATUS StartRegisterBus() {
  RegisterBus& bus = *g_bus;
  const uint64_t package = SwitchNumber("package").value_or(kUsualPackage);
  bus.signature.eax = static_cast<uint32_t>(SwitchNumber("processor").value_or(kUsualProcessor));
  bus.signature.ebx = static_cast<uint32_t>(package << kPackageTypeShift);
  bus.protocol = {Cpuid, Read, Write};
  return bus.published.Install(&bus.protocol);
}

}  // namespace orvo::refboard
