/*
 * Keeps 256 bytes in memory and serves them through two ports: the index port picks a byte, and
 * the data port reads or writes it. The command takes an index of its own, so it leaves the port's
 * index alone.
 */
#include "refboard/simulation/extended_cmos.h"

#include <array>

#include "platform/protocols/board_registers.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"
#include "refboard/outside/commands.h"
#include "refboard/outside/switches.h"
#include "refboard/simulation/register_bus.h"

namespace orvo::refboard {
namespace {

struct ExtendedCmos {
  uint64_t index = 0;
  std::array<uint8_t, 256> bytes = {};
};

ModuleState<ExtendedCmos> g_cmos;

// The index port keeps a 64-bit value, so it is wrapped to the array here: 0x105 reaches byte 5.
uint8_t& CmosByte(uint64_t index) { return g_cmos->bytes[index % g_cmos->bytes.size()]; }

bool ShowCmosByte(std::span<const std::string_view> words) {
  const std::optional<uint64_t> index = words.size() == 1 ? ParseNumber(words[0]) : std::nullopt;
  if (index) DebugPrint("cmos: %02X\n", CmosByte(*index));
  return index.has_value();
}

}  // namespace

EFI_STATUS StartExtendedCmos() {
  CmosByte(kCmosBoardFlags) = UINT8_MAX;
  MapCell(RegisterSpace::kPort, kExtendedCmosIndexPort, g_cmos->index);
  MapRegisters({RegisterSpace::kPort, kExtendedCmosDataPort, 1,
                [](uint64_t, size_t) { return CmosByte(g_cmos->index); },
                [](uint64_t, uint64_t value) { CmosByte(g_cmos->index) = value; }});
  AddCommand("cmos", ShowCmosByte);
  return EFI_SUCCESS;
}

}  // namespace orvo::refboard
