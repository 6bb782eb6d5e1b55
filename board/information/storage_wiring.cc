#include "board/information/storage_wiring.h"

#include "board/information/processor.h"
#include "board/information/storage_ports.h"
#include "core/boot/sata_ports.h"
#include "core/hardware.h"
#include "platform/protocols/board_registers.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

struct ProcessorWiring {
  ProcessorSignature signature;
  PciFunction chipset_port;
  PciFunction storage_port;
  // The controller's function behind that port; without one the port is the controller itself.
  std::optional<uint8_t> storage_function;
  uint8_t m2_channel;
};

constexpr ProcessorWiring kProcessors[] = {
    {ProcessorSignature::kFamily15hModel60h, {0, 2, 4}, {0, 17, 0}, std::nullopt, 1},
    {ProcessorSignature::kFamily17hModel00h, {0, 1, 3}, {0, 8, 1}, 2, 3},
    {ProcessorSignature::kFamily17hModel10h, {0, 1, 2}, {0, 8, 2}, 0, 1},
};

// By the chipset descriptor's bus index.
constexpr PciFunction kRootPorts[] = {
    {0, 2, 1}, {0, 2, 2}, {0, 2, 3}, {0, 2, 4}, {0, 2, 5}, {0, 1, 1}, {0, 1, 2},
    {0, 1, 3}, {0, 1, 4}, {0, 1, 5}, {0, 1, 6}, {0, 1, 7}, {0, 3, 1}, {0, 3, 2},
    {0, 3, 3}, {0, 3, 4}, {0, 3, 5}, {0, 3, 6}, {0, 3, 7}, {0, 4, 1},
};

constexpr uint32_t kChipsetIds[] = {0x43B01022, 0x43B11022, 0x43B21022, 0x43B31022, 0x43C61022};
constexpr uint32_t kChipsetSataIds[] = {0x43B51022, 0x43B61022, 0x43B71022,
                                        0x43B81022, 0x43BD1022, 0x43C81022};
constexpr uint8_t kChipsetSataFunction = 1;

constexpr uint8_t kIdeSubClass = 0x01;
constexpr uint16_t kAhciClass = 0x0106;
constexpr uint16_t kNvmeClass = 0x0108;

bool IsOneOf(uint32_t id, std::span<const uint32_t> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

const ProcessorWiring* FindProcessorWiring() {
  const ProcessorSignature signature = DesktopProcessorSignature();
  for (const ProcessorWiring& wiring : kProcessors) {
    if (wiring.signature == signature) return &wiring;
  }
  return nullptr;
}

PciFunction Behind(PciFunction root_port, uint8_t function) {
  return {ReadMmio<uint8_t>(ConfigAddress(root_port, kPciSecondaryBusRegister)), 0, function};
}

std::optional<PciFunction> ChipsetSataFunction() {
  const auto* chipset = LocateProtocol<ChipsetDescriptorProtocol>();
  if (chipset == nullptr || chipset->record == nullptr ||
      chipset->record->bus_index >= std::size(kRootPorts) ||
      !IsOneOf(chipset->record->pci_id, kChipsetIds)) {
    return std::nullopt;
  }
  return Behind(kRootPorts[chipset->record->bus_index], kChipsetSataFunction);
}

EFI_STATUS ReadMode(PciFunction at, StorageController& controller) {
  auto* bridge = LocateProtocol<EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL>();
  if (bridge == nullptr) return EFI_UNSUPPORTED;
  uint8_t sub_class = 0;
  const uint64_t address = EFI_PCI_ADDRESS(at, kPciSubClassRegister);
  if (Failed(bridge->Pci.Read(bridge, EfiPciIoWidthUint8, address, 1, &sub_class))) {
    return EFI_NOT_FOUND;
  }
  controller.in_ide_mode = sub_class == kIdeSubClass;
  return EFI_SUCCESS;
}

std::optional<PciFunction> LocationOfController(DevicePathView drive) {
  const auto located = LocateDevicePath(EFI_PCI_IO_PROTOCOL::kGuid, drive);
  auto* pci = located ? HandleProtocol<EFI_PCI_IO_PROTOCOL>(located->handle) : nullptr;
  size_t segment = 0;
  size_t bus = 0;
  size_t device = 0;
  size_t function = 0;
  if (pci == nullptr || Failed(pci->GetLocation(pci, &segment, &bus, &device, &function))) {
    return std::nullopt;
  }
  return PciFunction{static_cast<uint8_t>(bus), static_cast<uint8_t>(device),
                     static_cast<uint8_t>(function)};
}

// The second and third connector are crossed, and the last ones have a function of their own.
uint64_t IdePort(uint32_t channel, uint32_t device, uint8_t function) {
  uint64_t port = device + uint64_t{2} * channel;
  if (port == 1 || port == 2) port = 3 - port;
  return function == kSecondIdeFunction ? port + kFirstIdeFunctionPorts : port;
}

}  // namespace

std::optional<uint8_t> StorageController::PortOf(uint32_t channel, uint32_t device) const {
  uint64_t port = channel;
  if (in_ide_mode) {
    port = IdePort(channel, device, root_function);
  } else if (!is_chipset) {
    if (channel == m2_channel) port = kFirstM2Port;
  } else if (channel < std::size(kChipsetPorts)) {
    port = kChipsetPorts[channel];
  }
  if (port >= kStoragePortCount) return std::nullopt;
  return static_cast<uint8_t>(port);
}

std::optional<uint8_t> StorageController::NvmePort() const {
  if (is_chipset) return std::nullopt;
  return kFirstM2Port;
}

EFI_STATUS FindStorageController(DevicePathView drive, StorageController& controller) {
  const ProcessorWiring* wiring = FindProcessorWiring();
  if (wiring == nullptr) return EFI_UNSUPPORTED;
  const std::optional<DevicePathNode> node = drive.Find(kPciNode);
  const auto pci = node ? node->As<PCI_DEVICE_PATH>() : std::nullopt;
  if (!pci) return EFI_NOT_FOUND;

  const PciFunction root = {0, pci->Device, pci->Function};
  controller = {.is_chipset = root == wiring->chipset_port,
                .root_function = root.function,
                .m2_channel = wiring->m2_channel};
  if (root == wiring->storage_port) {
    const std::optional<uint8_t> function = wiring->storage_function;
    return ReadMode(function ? Behind(root, *function) : root, controller);
  }
  if (!controller.is_chipset || IsOffChipsetStorageController(drive)) return EFI_NOT_FOUND;
  const std::optional<PciFunction> sata = ChipsetSataFunction();
  return sata ? ReadMode(*sata, controller) : EFI_UNSUPPORTED;
}

bool IsOffChipsetStorageController(DevicePathView drive) {
  const std::optional<PciFunction> at = LocationOfController(drive);
  if (!at) return false;
  if (at->device == 0 && at->function == kChipsetSataFunction &&
      IsOneOf(ReadMmio<uint32_t>(ConfigAddress(*at, kPciIdRegister)), kChipsetSataIds)) {
    return false;
  }
  const auto class_code = ReadMmio<uint16_t>(ConfigAddress(*at, kPciSubClassRegister));
  return class_code == kAhciClass || class_code == kNvmeClass;
}

}  // namespace orvo
