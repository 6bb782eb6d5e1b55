#include "platform/uefi/usb_io.h"

#include "platform/uefi/pool.h"

namespace orvo {

std::u16string ReadUsbString(EFI_USB_IO_PROTOCOL& usb, uint8_t index) {
  uint16_t* languages = nullptr;
  uint16_t size = 0;
  if (Failed(usb.UsbGetSupportedLanguages(&usb, &languages, &size)) || size < sizeof(*languages)) {
    return {};
  }
  char16_t* text = nullptr;
  if (Failed(usb.UsbGetStringDescriptor(&usb, languages[0], index, &text))) return {};
  return PoolPtr<char16_t>(text).get();
}

}  // namespace orvo
