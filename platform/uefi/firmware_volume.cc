#include "platform/uefi/firmware_volume.h"

#include "platform/uefi/protocol.h"

namespace orvo {

EFI_STATUS ReadFvSection(EFI_FIRMWARE_VOLUME2_PROTOCOL& volume, const EFI_GUID& file,
                         EFI_SECTION_TYPE type, size_t instance, Buffer& data) {
  void* block = nullptr;
  size_t size = 0;
  uint32_t authentication = 0;
  const EFI_STATUS status =
      volume.ReadSection(&volume, &file, type, instance, &block, &size, &authentication);
  data = Failed(status) ? Buffer() : Buffer::Adopt(block, size);
  return status;
}

EFI_STATUS ReadFvFile(const EFI_GUID& file, Buffer& data) {
  for (EFI_HANDLE handle : HandlesWith<EFI_FIRMWARE_VOLUME2_PROTOCOL>()) {
    auto* volume = HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(handle);
    if (volume == nullptr) continue;
    const EFI_STATUS status = ReadFvSection(*volume, file, EFI_SECTION_RAW, 0, data);
    if (!Failed(status) || status == EFI_BUFFER_TOO_SMALL) return status;
  }
  return EFI_NOT_FOUND;
}

}  // namespace orvo
