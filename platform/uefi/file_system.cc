#include "platform/uefi/file_system.h"

#include "platform/uefi/byte_reader.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

Buffer ReadInfo(EFI_FILE_PROTOCOL& file, const EFI_GUID& kind) {
  size_t size = 0;
  if (file.GetInfo(&file, &kind, &size, nullptr) != EFI_BUFFER_TOO_SMALL) return {};
  Buffer info = Buffer::Allocate(size);
  if (!info || Failed(file.GetInfo(&file, &kind, &size, info.data()))) return {};
  return info;
}

}  // namespace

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

std::optional<uint64_t> ReadFileSize(EFI_FILE_PROTOCOL& file) {
  const Buffer info = ReadInfo(file, EFI_FILE_INFO::kGuid);
  ByteReader in(Clip(info.view(), offsetof(EFI_FILE_INFO, FileSize)));
  const uint64_t size = in.U64();
  return in.ok() ? std::optional(size) : std::nullopt;
}

std::u16string ReadVolumeLabel(EFI_HANDLE volume) {
  FilePtr root;
  if (Failed(OpenVolumeFile(volume, u"\\", EFI_FILE_MODE_READ, root))) return {};
  const Buffer info = ReadInfo(*root, EFI_FILE_SYSTEM_INFO::kGuid);
  return std::u16string(ByteReader(Clip(info.view(), sizeof(EFI_FILE_SYSTEM_INFO))).Utf16Z());
}

}  // namespace orvo
