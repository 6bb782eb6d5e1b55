#include "platform/uefi/file_system.h"

#include "platform/uefi/protocol.h"

namespace orvo {

EFI_STATUS OpenVolumeFile(EFI_HANDLE volume, const char16_t* path, uint64_t mode, FilePtr& file) {
  file.reset();
  EFI_SIMPLE_FILE_SYSTEM_PROTOCOL* file_system = nullptr;
  EFI_STATUS status = HandleProtocol(volume, file_system);
  if (Failed(status)) return status;
  EFI_FILE_PROTOCOL* opened = nullptr;
  status = file_system->OpenVolume(file_system, &opened);
  if (Failed(status)) return status;
  const FilePtr root(opened);
  status = root->Open(root.get(), &opened, path, mode, 0);
  if (!Failed(status)) file.reset(opened);
  return status;
}

}  // namespace orvo
