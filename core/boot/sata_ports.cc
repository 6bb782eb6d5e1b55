#include "core/boot/sata_ports.h"

#include "core/strings/format.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/pci_io.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

struct PciId {
  uint16_t vendor;
  uint16_t device;
};

// The chipset's controller.
constexpr uint16_t kChipsetVendor = 0x1022;
constexpr uint16_t kChipsetDevices[] = {0x43B5, 0x43B6, 0x43B7, 0x43B8, 0x43C8};

// The processor's controller, one of whose channels leads to the first M.2 slot. It is found
// behind a bridge, or at a fixed place on the root bus.
constexpr uint16_t kProcessorDevices[] = {0x7901, 0x7904};
constexpr uint8_t kRootBusDevice = 0x11;

bool IsOneOf(uint16_t device, std::span<const uint16_t> devices) {
  return std::find(devices.begin(), devices.end(), device) != devices.end();
}

std::optional<PciId> ControllerId(DevicePathView disk) {
  const auto controller = LocateDevicePath(EFI_PCI_IO_PROTOCOL::kGuid, disk);
  if (!controller) return std::nullopt;
  auto* pci = HandleProtocol<EFI_PCI_IO_PROTOCOL>(controller->handle);
  PciId id{};
  if (Failed(pci->Pci.Read(pci, EfiPciIoWidthUint32, 0, 1, &id))) return std::nullopt;
  return id;
}

std::optional<uint8_t> IdePort(PCI_DEVICE_PATH pci, uint32_t channel, uint32_t device) {
  const uint32_t first = pci.Function == kSecondIdeFunction ? kFirstIdeFunctionPorts : 0;
  const uint32_t port = first + channel + 2 * device;
  if (port >= kFirstM2Port) return std::nullopt;
  return static_cast<uint8_t>(port);
}

std::optional<uint8_t> AhciPort(PCI_DEVICE_PATH pci, PciId id, uint32_t channel) {
  if (channel > kSecondM2Port) return std::nullopt;
  const auto is_at = [pci](uint8_t device, uint8_t function) {
    return pci.Device == device && pci.Function == function;
  };
  const auto with_slot_on = [channel](uint32_t slot_channel) {
    return channel == slot_channel ? kFirstM2Port : static_cast<uint8_t>(channel);
  };
  if (is_at(0, 1) && id.vendor == kChipsetVendor && IsOneOf(id.device, kChipsetDevices)) {
    return kChipsetPorts[channel];
  }
  if (is_at(kRootBusDevice, 0)) return with_slot_on(1);
  if (!IsOneOf(id.device, kProcessorDevices)) return std::nullopt;
  if (is_at(0, 2)) return with_slot_on(3);
  if (is_at(0, 0)) return with_slot_on(1);
  return std::nullopt;
}

}  // namespace

std::optional<uint8_t> SataPortNumber(EFI_HANDLE disk) {
  const DevicePathView path = DevicePathView::OfHandle(disk).value_or(DevicePathView());
  std::optional<PCI_DEVICE_PATH> pci;
  std::optional<NodeKind> bus;
  for (const DevicePathNode node : path) {
    if (node.kind == kPciNode) pci = node.As<PCI_DEVICE_PATH>();
    if (node.kind.type == MESSAGING_DEVICE_PATH) bus = node.kind;
  }
  auto* info = HandleProtocol<EFI_DISK_INFO_PROTOCOL>(disk);
  uint32_t channel = 0;
  uint32_t device = 0;
  if (!pci || !bus || *bus == kNvmeNode || info == nullptr ||
      Failed(info->WhichIde(info, &channel, &device))) {
    return std::nullopt;
  }
  if (*bus == kAtapiNode) return IdePort(*pci, channel, device);
  const std::optional<PciId> id = ControllerId(path);
  return id ? AhciPort(*pci, *id, channel) : std::nullopt;
}

std::u16string PortLabel(uint8_t port) {
  return port >= kFirstM2Port ? FormatWideUnbounded(u"M.2_%d", port - kFirstM2Port + 1)
                              : FormatWideUnbounded(u"SATA6G_%d", port + 1);
}

}  // namespace orvo
