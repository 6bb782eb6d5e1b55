// Files of a firmware volume by name, and the volume itself as a file.
#include "core/strings/format.h"
#include "platform/uefi/byte_reader.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/protocol.h"
#include "toolkit/files/file_kinds.h"

namespace orvo {
namespace {

using Volume = EFI_FIRMWARE_VOLUME2_PROTOCOL;

std::unique_ptr<FileObject> OpenWholeVolume(EFI_HANDLE handle) {
  auto* blocks = HandleProtocol<EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL>(handle);
  EFI_PHYSICAL_ADDRESS base = 0;
  if (blocks == nullptr || Failed(blocks->GetPhysicalAddress(blocks, &base))) return OpenBytes({});
  size_t size = 0;
  size_t block_size = 0;
  size_t count = 0;
  for (uint64_t block = 0;
       !Failed(blocks->GetBlockSize(blocks, block, &block_size, &count)) && count > 0;
       block += count) {
    size += block_size * count;
  }
  return OpenBytes({reinterpret_cast<const uint8_t*>(base), size});
}

template <typename Char>
std::string LowerCase(std::basic_string_view<Char> text) {
  std::string lower;
  for (const Char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower;
}

bool GuidBeginsWith(const EFI_GUID& file, std::string name) {
  std::string guid = LowerCase<char16_t>(FormatWideUnbounded(u"%g", file));
  std::erase(guid, '-');
  std::erase(name, '-');
  return !name.empty() && (guid.starts_with(name) || name.starts_with(guid));
}

bool IsCalled(Volume& volume, const EFI_GUID& file, const std::string& name) {
  Buffer section;
  if (Failed(ReadFvSection(volume, file, EFI_SECTION_USER_INTERFACE, 0, section))) return false;
  ByteReader in(section.view());
  return LowerCase<char16_t>(in.Utf16Z()) == name;
}

std::optional<EFI_GUID> FindFile(Volume& volume, const std::string& name) {
  Buffer key = Buffer::Allocate(std::max(volume.KeySize, 1U));
  while (key) {
    uint8_t type = EFI_FV_FILETYPE_ALL;
    EFI_GUID file;
    uint32_t attributes = 0;
    size_t size = 0;
    if (Failed(volume.GetNextFile(&volume, key.data(), &type, &file, &attributes, &size))) break;
    if (GuidBeginsWith(file, name) || IsCalled(volume, file, name)) return file;
  }
  return std::nullopt;
}

EFI_STATUS ReadWholeFile(Volume& volume, const EFI_GUID& file, Buffer& data) {
  void* block = nullptr;
  size_t size = 0;
  uint8_t type = 0;
  uint32_t attributes = 0;
  uint32_t authentication = 0;
  const EFI_STATUS status =
      volume.ReadFile(&volume, &file, &block, &size, &type, &attributes, &authentication);
  if (!Failed(status)) data = Buffer::Adopt(block, size);
  return status;
}

}  // namespace

std::unique_ptr<FileObject> OpenFirmwareVolumeFile(EFI_HANDLE handle, std::string_view name,
                                                   uint8_t section_type) {
  Volume* volume = handle != nullptr ? HandleProtocol<Volume>(handle) : nullptr;
  if (volume == nullptr) return nullptr;
  if (name.empty()) return OpenWholeVolume(handle);
  const std::optional<EFI_GUID> file = FindFile(*volume, LowerCase(name));
  if (!file) return nullptr;

  Buffer data;
  const EFI_STATUS status =
      section_type == kWholeFile
          ? ReadWholeFile(*volume, *file, data)
          : ReadFvSection(*volume, *file, static_cast<EFI_SECTION_TYPE>(section_type), 0, data);
  return Failed(status) ? nullptr : OpenBuffer(std::move(data));
}

}  // namespace orvo
