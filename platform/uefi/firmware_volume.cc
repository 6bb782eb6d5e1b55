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

namespace {

// `read` returns what a volume has of the file.
template <typename Read>
EFI_STATUS ReadFromFirstVolume(Read read) {
  for (EFI_HANDLE handle : HandlesWith<EFI_FIRMWARE_VOLUME2_PROTOCOL>()) {
    auto* volume = HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(handle);
    if (volume == nullptr) continue;
    const EFI_STATUS status = read(*volume);
    if (!Failed(status) || status == EFI_BUFFER_TOO_SMALL) return status;
  }
  return EFI_NOT_FOUND;
}

// The raw section is smaller than the file that holds it, whose size the volume tells unread.
EFI_STATUS ReadRawSection(EFI_FIRMWARE_VOLUME2_PROTOCOL& volume, const EFI_GUID& file,
                          PageBlock& pages, size_t& size) {
  size_t file_size = 0;
  uint8_t type = 0;
  uint32_t attributes = 0;
  uint32_t authentication = 0;
  EFI_STATUS status =
      volume.ReadFile(&volume, &file, nullptr, &file_size, &type, &attributes, &authentication);
  if (Failed(status)) return status;
  if (file_size == 0) return EFI_NOT_FOUND;
  pages = PageBlock::AllocateToFill(file_size);
  if (!pages) return EFI_OUT_OF_RESOURCES;
  void* block = pages.bytes().data();
  size = pages.size();
  status = volume.ReadSection(&volume, &file, EFI_SECTION_RAW, 0, &block, &size, &authentication);
  // A section that did not fit comes with a warning and its whole size.
  if (Failed(status) || size > pages.size()) {
    pages = {};
    size = 0;
    return Failed(status) ? status : EFI_BUFFER_TOO_SMALL;
  }
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS ReadFvFile(const EFI_GUID& file, Buffer& data) {
  return ReadFromFirstVolume([&](EFI_FIRMWARE_VOLUME2_PROTOCOL& volume) {
    return ReadFvSection(volume, file, EFI_SECTION_RAW, 0, data);
  });
}

EFI_STATUS ReadFvFile(const EFI_GUID& file, PagedFile& data) {
  return ReadFromFirstVolume([&](EFI_FIRMWARE_VOLUME2_PROTOCOL& volume) {
    return ReadRawSection(volume, file, data.pages_, data.size_);
  });
}

}  // namespace orvo
