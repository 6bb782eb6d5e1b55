#include "platform/uefi/boot_image.h"

#include "platform/uefi/file_system.h"
#include "platform/uefi/system_table.h"

namespace orvo {

EFI_STATUS LoadBootImage(DevicePathView path, EFI_HANDLE& image) {
  EFI_HANDLE loaded = nullptr;
  const EFI_STATUS status = Boot().LoadImage(true, ImageHandle(), path.get(), nullptr, 0, &loaded);
  // With this one failure the image is in memory all the same.
  if (status == EFI_SECURITY_VIOLATION && loaded != nullptr) Boot().UnloadImage(loaded);
  image = Failed(status) ? nullptr : loaded;
  return status;
}

EFI_STATUS LoadRemovableMediaImage(EFI_HANDLE file_system, EFI_HANDLE& image) {
  image = nullptr;
  const auto file = AppendFilePathNode(file_system, EFI_REMOVABLE_MEDIA_FILE_NAME);
  return file ? LoadBootImage(file->view(), image) : EFI_NOT_FOUND;
}

}  // namespace orvo
