// The boot loader on the reference board's disk: starts the Linux kernel that lies beside it.
#include "platform/runtime/image.h"
#include "platform/uefi/boot_image.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/protocol.h"

namespace orvo {

EFI_STATUS ImageMain() {
  const EFI_HANDLE disk = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(ImageHandle())->DeviceHandle;
  EFI_HANDLE kernel = nullptr;
  const EFI_STATUS status = LoadBootImage(AppendFilePathNode(disk, u"\\vmlinuz")->view(), kernel);
  if (Failed(status)) return status;

  char16_t command_line[] = u"initrd=\\initrd.img quiet loglevel=2";
  auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(kernel);
  loaded->LoadOptions = command_line;
  loaded->LoadOptionsSize = sizeof(command_line);
  return Boot().StartImage(kernel, nullptr, nullptr);
}

}  // namespace orvo
