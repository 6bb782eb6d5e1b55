#include "toolkit/files/file_stream.h"

#include "embedded/DroidSans.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/protocol.h"
#include "toolkit/files/file_kinds.h"

namespace orvo {
namespace {

constexpr std::string_view kFileScheme = "file://";

bool NamesItsFileSystem(std::string_view path) {
  constexpr std::string_view kPrefix = "fs";
  const size_t after_number = path.find_first_not_of("0123456789", kPrefix.size());
  return StartsWithAnyCase(path, kPrefix) && after_number > kPrefix.size() &&
         after_number != std::string_view::npos && path.substr(after_number).starts_with(":\\");
}

std::unique_ptr<FileObject> SearchFileSystems(std::string_view path, uint64_t mode) {
  const std::string from_root = '\\' + std::string(path);
  const auto* image = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(ImageHandle());
  EFI_HANDLE own = image != nullptr ? image->DeviceHandle : nullptr;
  if (std::unique_ptr<FileObject> file = OpenVolumeFile(own, from_root, mode)) return file;
  if (NamesItsFileSystem(path)) return OpenFileByPath(path, mode);
  for (EFI_HANDLE volume : RefreshFileDevices().file_systems) {
    if (volume == own) continue;
    if (std::unique_ptr<FileObject> file = OpenVolumeFile(volume, from_root, mode)) return file;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<FileStream> OpenFileByName(std::string_view name, uint64_t mode) {
  std::unique_ptr<FileObject> file;
  if (StartsWithAnyCase(name, kFileScheme)) {
    file = SearchFileSystems(name.substr(kFileScheme.size()), mode);
  } else if (name == kBuiltInFont) {
    file = OpenBytes(embedded::DroidSans());
  }
  return file ? std::make_unique<FileStream>(FileStream{std::move(file)}) : nullptr;
}

size_t FileStreamRead(FileStream& stream, MutableBytes bytes) {
  size_t count = 0;
  ReadFileObject(*stream.file, bytes, count);
  return count;
}

EFI_STATUS FileStreamSeek(FileStream& stream, int64_t offset, SeekOrigin origin) {
  return SeekFileObject(*stream.file, offset, origin);
}

}  // namespace orvo
