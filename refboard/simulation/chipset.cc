#include "refboard/simulation/chipset.h"

#include <bit>

#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"
#include "refboard/outside/switches.h"
#include "refboard/simulation/register_bus.h"

namespace orvo::refboard {
namespace {

// A register's address in the window, as ConfigAddress makes it.
constexpr uint64_t kWindowSize = 64 << 20;
constexpr uint64_t kFunctionSize = 0x1000;
constexpr unsigned kBusShift = 20;
constexpr unsigned kDeviceShift = 15;
constexpr unsigned kFunctionShift = 12;
constexpr uint64_t kDeviceMask = 0x1F;
constexpr uint64_t kFunctionMask = 0x7;

// Where the chipset's SATA controller lies on its bus.
constexpr uint8_t kSataDevice = 0;
constexpr uint8_t kSataFunction = 1;
constexpr uint64_t kNothingThere = UINT64_MAX;

constexpr uint8_t kUsualChipsetPort = 3;
constexpr uint32_t kChipsetId = 0x43B21022;
constexpr uint32_t kChipsetSataId = 0x43B71022;
constexpr uint32_t kControllerVersion = 0x0104;

struct Chipset {
  ChipsetDescriptorProtocol::Record record = {};
  ChipsetDescriptorProtocol descriptor = {.record = &record};
  BoardRegisterProtocol registers = {};
  uint8_t cpu_fan_offset = 0;
  uint8_t readout_path = 0;
  PublishedProtocol published_descriptor;
  PublishedProtocol published_registers;
};

ModuleState<Chipset> g_chipset;

uint64_t ReadConfigWindow(uint64_t address, size_t size) {
  const PciFunction at = {static_cast<uint8_t>(address >> kBusShift),
                          static_cast<uint8_t>(address >> kDeviceShift & kDeviceMask),
                          static_cast<uint8_t>(address >> kFunctionShift & kFunctionMask)};
  const uint64_t offset = address % kFunctionSize;
  // QEMU has no such controller, so any that is put in its place passes for it.
  const PciFunction sata = {at.bus, kSataDevice, kSataFunction};
  if (at == sata && offset == kPciIdRegister) return kChipsetSataId;

  auto* bridge = LocateProtocol<EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL>();
  if (bridge == nullptr || offset > UINT8_MAX) return kNothingThere;
  const auto width = static_cast<EFI_PCI_IO_PROTOCOL_WIDTH>(std::countr_zero(size));
  uint64_t value = 0;
  const EFI_STATUS status =
      bridge->Pci.Read(bridge, width, EFI_PCI_ADDRESS(at, static_cast<uint8_t>(offset)), 1, &value);
  return Failed(status) ? kNothingThere : value;
}

EFI_STATUS EFIAPI ReadBoardRegister(BoardRegisterProtocol*, BoardRegister number, uint8_t* value) {
  switch (number) {
    case BoardRegister::kCpuFanOffset:
      *value = g_chipset->cpu_fan_offset;
      return EFI_SUCCESS;
    case BoardRegister::kReadoutPath:
      *value = g_chipset->readout_path;
      return EFI_SUCCESS;
  }
  return EFI_UNSUPPORTED;
}

EFI_STATUS EFIAPI GetVersion(BoardRegisterProtocol*, uint32_t* version) {
  *version = kControllerVersion;
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS StartChipset() {
  Chipset& chipset = *g_chipset;
  MapRegisters({RegisterSpace::kMemory, kConfigWindow, kWindowSize, ReadConfigWindow});
  chipset.record.bus_index = SwitchNumber("chipset-port").value_or(kUsualChipsetPort);
  chipset.record.pci_id = kChipsetId;
  return chipset.published_descriptor.Install(&chipset.descriptor);
}

ReadoutPath BoardReadoutPath() {
  const std::optional<uint64_t> path = SwitchNumber("readout-path");
  return path ? static_cast<ReadoutPath>(*path) : ReadoutPath::kChannelSelect;
}

EFI_STATUS StartBoardRegisters() {
  Chipset& chipset = *g_chipset;
  chipset.cpu_fan_offset = SwitchNumber("cpu-fan-offset").value_or(0);
  chipset.readout_path = static_cast<uint8_t>(BoardReadoutPath());
  chipset.registers = {.Read = ReadBoardRegister, .GetVersion = GetVersion};
  return chipset.published_registers.Install(&chipset.registers);
}

}  // namespace orvo::refboard
