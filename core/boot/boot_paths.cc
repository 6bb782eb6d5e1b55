#include "core/boot/boot_paths.h"

#include "platform/uefi/block_io.h"
#include "platform/uefi/boot_image.h"
#include "platform/uefi/file_system.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/usb_io.h"

namespace orvo {
namespace {

bool SamePartition(const HARDDRIVE_DEVICE_PATH& a, const HARDDRIVE_DEVICE_PATH& b) {
  return a.PartitionNumber == b.PartitionNumber && a.SignatureType == b.SignatureType &&
         SameBytes(a.Signature, b.Signature);
}

// A field with all its bits set stands for any value.
template <typename Field>
bool Admits(Field wanted, Field actual) {
  return wanted == static_cast<Field>(~Field{0}) || wanted == actual;
}

bool MatchesUsbClass(ByteReader node, const EFI_USB_DEVICE_DESCRIPTOR& device) {
  return Admits(node.U16(), device.IdVendor) && Admits(node.U16(), device.IdProduct) &&
         Admits(node.U8(), device.DeviceClass) && Admits(node.U8(), device.DeviceSubClass) &&
         Admits(node.U8(), device.DeviceProtocol) && node.ok();
}

bool MatchesUsbWwid(ByteReader node, const EFI_USB_DEVICE_DESCRIPTOR& device,
                    EFI_USB_IO_PROTOCOL& usb) {
  node.U16();  // The interface's number.
  return node.U16() == device.IdVendor && node.U16() == device.IdProduct && node.ok() &&
         TextInField<char16_t>(node.Rest()) == ReadUsbString(usb, device.StrSerialNumber);
}

bool MatchesUsbDevice(const DevicePathNode& node, EFI_HANDLE handle) {
  auto* usb = HandleProtocol<EFI_USB_IO_PROTOCOL>(handle);
  EFI_USB_DEVICE_DESCRIPTOR device{};
  if (usb == nullptr || Failed(usb->UsbGetDeviceDescriptor(usb, &device))) return false;
  return node.kind == kUsbClassNode ? MatchesUsbClass(ByteReader(node.data()), device)
                                    : MatchesUsbWwid(ByteReader(node.data()), device, *usb);
}

bool HasLoadableImage(EFI_HANDLE handle) {
  EFI_HANDLE image = nullptr;
  if (HandleProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(handle) == nullptr ||
      Failed(LoadRemovableMediaImage(handle, image))) {
    return false;
  }
  Boot().UnloadImage(image);
  return true;
}

}  // namespace

std::optional<DevicePath> ExpandHardDrivePath(DevicePathView path) {
  const auto wanted = path.front().As<HARDDRIVE_DEVICE_PATH>();
  if (!wanted) return std::nullopt;
  for (const EFI_HANDLE handle : HandlesWith<EFI_BLOCK_IO_PROTOCOL>()) {
    const std::optional<DevicePathView> device = DevicePathView::OfHandle(handle);
    if (!device || !IsPartition(handle)) continue;
    const auto partition = device->back().As<HARDDRIVE_DEVICE_PATH>();
    if (partition && SamePartition(*partition, *wanted)) {
      return ConcatDevicePaths(*device, path.From(*++path.begin()));
    }
  }
  return std::nullopt;
}

EFI_HANDLE FindRemovableMediaHandle(DevicePathView path) {
  const DevicePathNode node = path.front();
  if (node.kind != kUsbClassNode && node.kind != kUsbWwidNode) return nullptr;
  for (const EFI_HANDLE device : HandlesWith<EFI_USB_IO_PROTOCOL>()) {
    if (!MatchesUsbDevice(node, device)) continue;
    // The disk's users are its partitions, and the disk itself when it has none.
    for (const auto& user : UsersOf(device, EFI_DISK_IO_PROTOCOL::kGuid)) {
      if (HasLoadableImage(user.ControllerHandle)) return user.ControllerHandle;
    }
  }
  return nullptr;
}

}  // namespace orvo
