/*
 * Simulates a small memory region together with the registers that open and close it.
 * StartLegacyRegion maps the registers and the memory on the register bus and publishes Copy.
 * Direct writes over the bus land only while IsWritable holds, whereas Copy puts its data into
 * `bytes` whatever the registers say.
 */
#include "refboard/modules/legacy_region.h"

#include "platform/protocols/board_notices.h"
#include "platform/protocols/board_registers.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"
#include "refboard/outside/commands.h"
#include "refboard/simulation/register_bus.h"

namespace orvo::refboard {
namespace {

constexpr EFI_PHYSICAL_ADDRESS kRegionStart = 0xF0000;
constexpr uint64_t kReadOnlyDram = 0x1010101010101010;
constexpr size_t kSignatureLength = 4;

struct LegacyRegion {
  std::array<uint8_t, 256> bytes = {};
  size_t used = 0;
  // Starts without the control bits, so writes to the range registers are ignored until these are
  // set here.
  uint64_t configuration = 0;
  std::array<uint64_t, msr::kLegacyRegionMtrrs.size()> mtrrs = {};
  LegacyRegionProtocol protocol = {};
  PublishedProtocol published;
};

ModuleState<LegacyRegion> g_region;

bool IsWritable() {
  return std::all_of(g_region->mtrrs.begin(), g_region->mtrrs.end(),
                     [](uint64_t mtrr) { return mtrr == msr::kReadAndWriteDram; });
}

std::string SignatureAt(size_t offset) {
  return TextInField<char>(Clip(ByteView(g_region->bytes), offset, kSignatureLength));
}

EFI_STATUS EFIAPI Copy(const void* data, size_t alignment, size_t size,
                       EFI_PHYSICAL_ADDRESS* address) {
  if (alignment == 0) return EFI_INVALID_PARAMETER;
  // Rounds up to the next multiple: with 10 bytes used and an alignment of 16, (10 + 15) / 16 * 16
  // = 16.
  const size_t offset = (g_region->used + alignment - 1) / alignment * alignment;
  const MutableBytes room = Clip(MutableBytes(g_region->bytes), offset, size);
  // A clipped view that is shorter than asked means the data does not fit; nothing has been
  // changed yet.
  if (room.size() != size) return EFI_OUT_OF_RESOURCES;
  CopyBytes(room, {static_cast<const uint8_t*>(data), size});
  g_region->used = offset + size;
  *address = kRegionStart + offset;
  DebugPrint("legacy region: '%a', %d bytes at %X\n", SignatureAt(offset), size, *address);
  // The tables are taken for the first option that boots, and stay for the others.
  return WriteVariable(kLegacyRegionClosed, kVolatileBootOnly, BytesOf(true));
}

bool ShowRegion(std::span<const std::string_view>) {
  DebugPrint("legacy region: starts '%a', %a\n", SignatureAt(0), IsWritable() ? "open" : "closed");
  return true;
}

// The handlers keep a reference to `mtrr` and run long after this returns, so it must lie in the
// module's state.
void MapMtrr(uint32_t number, uint64_t& mtrr) {
  mtrr = kReadOnlyDram;
  const auto write = [&mtrr](uint64_t, uint64_t value) {
    // All the control bits must be set, or the write is dropped without an error.
    if ((~g_region->configuration & msr::kFixedMtrrDramControl) == 0) mtrr = value;
  };
  MapRegisters({RegisterSpace::kMsr, number, 1, [&mtrr](uint64_t, size_t) { return mtrr; }, write});
}

}  // namespace

EFI_STATUS StartLegacyRegion() {
  LegacyRegion& region = *g_region;
  MapCell(RegisterSpace::kMsr, msr::kSystemConfiguration, region.configuration);
  for (size_t i = 0; i < region.mtrrs.size(); ++i)
    MapMtrr(msr::kLegacyRegionMtrrs[i], region.mtrrs[i]);
  const auto read = [](uint64_t offset, size_t size) {
    // Starting from zero makes bytes beyond the region's end read as 0.
    uint64_t value = 0;
    CopyBytes(WritableBytesOf(value), Clip(ByteView(g_region->bytes), offset, size));
    return value;
  };
  const auto write_byte = [](uint64_t offset, uint64_t value) {
    // One register that does not allow writing is enough to close the whole region.
    if (IsWritable()) g_region->bytes[offset] = static_cast<uint8_t>(value);
  };
  MapRegisters({RegisterSpace::kMemory, kRegionStart, region.bytes.size(), read, write_byte});
  AddCommand("legacy-region", ShowRegion);
  region.protocol = {.Copy = Copy};
  return region.published.Install(&region.protocol);
}

}  // namespace orvo::refboard
