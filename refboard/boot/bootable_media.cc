#include "refboard/boot/bootable_media.h"

#include "platform/uefi/block_io.h"
#include "platform/uefi/byte_writer.h"
#include "platform/uefi/file_system.h"
#include "platform/uefi/global_variables.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/usb_io.h"

namespace orvo::refboard {
namespace {

bool IsBootable(EFI_HANDLE volume) {
  FilePtr file;
  return MediaOf(volume) != nullptr && DevicePathView::OfHandle(volume) &&
         !Failed(OpenVolumeFile(volume, EFI_REMOVABLE_MEDIA_FILE_NAME, EFI_FILE_MODE_READ, file));
}

bool IsOnFixedDisk(DevicePathView volume) {
  return volume.back().kind == kHardDriveNode && !volume.Find(kUsbNode);
}

std::u16string MediumName(DevicePathView volume) {
  if (const auto device = LocateDevicePath(EFI_USB_IO_PROTOCOL::kGuid, volume)) {
    auto* usb = HandleProtocol<EFI_USB_IO_PROTOCOL>(device->handle);
    EFI_USB_DEVICE_DESCRIPTOR descriptor{};
    usb->UsbGetDeviceDescriptor(usb, &descriptor);
    const std::u16string product = ReadUsbString(*usb, descriptor.StrProduct);
    return product.empty() ? u"USB Drive" : product;
  }
  return volume.Find(kCdRomNode) ? u"CD/DVD Drive" : u"Removable Drive";
}

LoadOption OfferFor(DevicePathView volume) {
  LoadOption offer;
  offer.attributes = LOAD_OPTION_ACTIVE;
  if (IsOnFixedDisk(volume)) {
    offer.description = u"UEFI OS";
    offer.path.Append(kHardDriveNode, volume.back().data());
    offer.path.Append(kFilePathNode, ByteWriter().Utf16Z(EFI_REMOVABLE_MEDIA_FILE_NAME).bytes());
  } else {
    offer.description = u"UEFI: " + MediumName(volume);
    offer.path = DevicePath(volume);
  }
  return offer;
}

}  // namespace

std::vector<EFI_HANDLE> BootableVolumes() {
  std::vector<EFI_HANDLE> fixed;
  std::vector<EFI_HANDLE> removable;
  for (const EFI_HANDLE volume : HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    if (!IsBootable(volume)) continue;
    (IsOnFixedDisk(*DevicePathView::OfHandle(volume)) ? fixed : removable).push_back(volume);
  }
  fixed.insert(fixed.end(), removable.begin(), removable.end());
  return fixed;
}

std::vector<LoadOption> MediaOffers() {
  std::vector<LoadOption> offers;
  for (const EFI_HANDLE volume : BootableVolumes()) {
    offers.push_back(OfferFor(*DevicePathView::OfHandle(volume)));
  }
  return offers;
}

}  // namespace orvo::refboard
