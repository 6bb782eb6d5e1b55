// One interface of a USB device.
#pragma once

#include <string>

#include "platform/uefi/types.h"

namespace orvo {

struct [[gnu::packed]] EFI_USB_DEVICE_DESCRIPTOR {
  uint8_t Length;
  uint8_t DescriptorType;
  uint16_t BcdUSB;
  uint8_t DeviceClass;
  uint8_t DeviceSubClass;
  uint8_t DeviceProtocol;
  uint8_t MaxPacketSize0;
  uint16_t IdVendor;
  uint16_t IdProduct;
  uint16_t BcdDevice;
  uint8_t StrManufacturer;
  uint8_t StrProduct;
  uint8_t StrSerialNumber;
  uint8_t NumConfigurations;
};
static_assert(sizeof(EFI_USB_DEVICE_DESCRIPTOR) == 18);

struct EFI_USB_INTERFACE_DESCRIPTOR {
  uint8_t Length;
  uint8_t DescriptorType;
  uint8_t InterfaceNumber;
  uint8_t AlternateSetting;
  uint8_t NumEndpoints;
  uint8_t InterfaceClass;
  uint8_t InterfaceSubClass;
  uint8_t InterfaceProtocol;
  uint8_t Interface;
};

struct [[gnu::packed]] EFI_USB_ENDPOINT_DESCRIPTOR {
  uint8_t Length;
  uint8_t DescriptorType;
  uint8_t EndpointAddress;
  uint8_t Attributes;
  uint16_t MaxPacketSize;
  uint8_t Interval;
};

using EFI_ASYNC_USB_TRANSFER_CALLBACK = EFI_STATUS(EFIAPI*)(void* data, size_t size, void* context,
                                                            uint32_t errors);

struct EFI_USB_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("2B2F68D6-0CD2-44CF-8E8B-BBA20B1B5B75");
  using Self = EFI_USB_IO_PROTOCOL;

  void* UsbControlTransfer;
  void* UsbBulkTransfer;
  EFI_STATUS(EFIAPI* UsbAsyncInterruptTransfer)
  (Self*, uint8_t endpoint, bool start, size_t interval, size_t size,
   EFI_ASYNC_USB_TRANSFER_CALLBACK callback, void* context);
  void* UsbSyncInterruptTransfer;
  void* UsbIsochronousTransfer;
  void* UsbAsyncIsochronousTransfer;
  EFI_STATUS(EFIAPI* UsbGetDeviceDescriptor)(Self*, EFI_USB_DEVICE_DESCRIPTOR* descriptor);
  void* UsbGetConfigDescriptor;
  EFI_STATUS(EFIAPI* UsbGetInterfaceDescriptor)(Self*, EFI_USB_INTERFACE_DESCRIPTOR* descriptor);
  EFI_STATUS(EFIAPI* UsbGetEndpointDescriptor)
  (Self*, uint8_t index, EFI_USB_ENDPOINT_DESCRIPTOR* descriptor);
  EFI_STATUS(EFIAPI* UsbGetStringDescriptor)
  (Self*, uint16_t language, uint8_t index, char16_t** text);
  EFI_STATUS(EFIAPI* UsbGetSupportedLanguages)(Self*, uint16_t** languages, uint16_t* size);
  void* UsbPortReset;
};

// One of the device's strings, in its first language. Empty when it cannot be read.
std::u16string ReadUsbString(EFI_USB_IO_PROTOCOL& usb, uint8_t index);

}  // namespace orvo
