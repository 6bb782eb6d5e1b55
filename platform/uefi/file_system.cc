#include "platform/uefi/file_system.h"

#include <algorithm>

#include "platform/uefi/byte_reader.h"
#include "platform/uefi/byte_writer.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

// What a slow drive reads in a second or two, so that between pieces a reader can show that the
// work goes on.
constexpr size_t kReadPiece = size_t{1} << 20;

Buffer ReadInfo(EFI_FILE_PROTOCOL& file, const EFI_GUID& kind) {
  size_t size = 0;
  if (file.GetInfo(&file, &kind, &size, nullptr) != EFI_BUFFER_TOO_SMALL) return {};
  Buffer info = Buffer::Allocate(size);
  if (!info || Failed(file.GetInfo(&file, &kind, &size, info.data()))) return {};
  return info;
}

EFI_STATUS Truncate(EFI_FILE_PROTOCOL& file) {
  Buffer bytes = ReadInfo(file, EFI_FILE_INFO::kGuid);
  ByteReader in(bytes.view());
  auto info = in.Read<EFI_FILE_INFO>();
  if (!in.ok()) return EFI_DEVICE_ERROR;
  if (info.Attribute & EFI_FILE_DIRECTORY) return EFI_ACCESS_DENIED;
  if (std::exchange(info.FileSize, 0) == 0) return EFI_SUCCESS;
  CopyBytes(bytes.bytes(), BytesOf(info));
  return file.SetInfo(&file, &EFI_FILE_INFO::kGuid, bytes.size(), bytes.data());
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

EFI_STATUS WriteVolumeFile(EFI_HANDLE volume, const char16_t* path, ByteView content) {
  FilePtr file;
  EFI_STATUS status = OpenVolumeFile(
      volume, path, EFI_FILE_MODE_CREATE | EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE, file);
  if (!Failed(status)) status = Truncate(*file);
  if (Failed(status)) return status;
  status = WriteWholeFile(*file, content);
  if (Failed(status)) DeleteFile(std::move(file));
  return status;
}

Buffer ReadWholeFile(EFI_FILE_PROTOCOL& file, uint64_t largest, const ReadProgress& progress) {
  const uint64_t whole = ReadFileSize(file).value_or(0);
  if (whole > largest || whole > SIZE_MAX) return {};
  Buffer bytes = Buffer::Allocate(whole);
  if (!bytes || Failed(file.SetPosition(&file, 0))) return {};
  const size_t piece = progress ? kReadPiece : bytes.size();
  size_t done = 0;
  do {
    if (progress) progress(done, whole);
    const size_t wanted = std::min(piece, bytes.size() - done);
    size_t size = wanted;
    if (Failed(file.Read(&file, &size, bytes.data() + done)) || size != wanted) return {};
    done += size;
  } while (done < bytes.size());
  if (progress) progress(whole, whole);
  return bytes;
}

EFI_STATUS WriteWholeFile(EFI_FILE_PROTOCOL& file, ByteView content) {
  size_t size = content.size();
  EFI_STATUS status = file.SetPosition(&file, 0);
  if (!Failed(status)) status = file.Write(&file, &size, content.data());
  if (Failed(status)) return status;
  return size == content.size() ? file.Flush(&file) : EFI_VOLUME_FULL;
}

std::optional<EFI_FILE_INFO> ReadFileInfo(EFI_FILE_PROTOCOL& file) {
  const Buffer bytes = ReadInfo(file, EFI_FILE_INFO::kGuid);
  ByteReader in(bytes.view());
  const auto info = in.Read<EFI_FILE_INFO>();
  return in.ok() ? std::optional(info) : std::nullopt;
}

std::optional<uint64_t> ReadFileSize(EFI_FILE_PROTOCOL& file) {
  const std::optional<EFI_FILE_INFO> info = ReadFileInfo(file);
  return info ? std::optional(info->FileSize) : std::nullopt;
}

EFI_STATUS RenameFile(EFI_FILE_PROTOCOL& file, std::u16string_view name) {
  std::optional<EFI_FILE_INFO> info = ReadFileInfo(file);
  if (!info) return EFI_DEVICE_ERROR;
  info->Size = sizeof(*info) + (name.size() + 1) * sizeof(char16_t);
  ByteWriter renamed;
  renamed.Write(*info).Utf16Z(name);
  return file.SetInfo(&file, &EFI_FILE_INFO::kGuid, renamed.size(), renamed.bytes().data());
}

bool DeleteFile(FilePtr file) {
  EFI_FILE_PROTOCOL* const doomed = file.release();  // Deleting closes it, come what may.
  return doomed->Delete(doomed) == EFI_SUCCESS;
}

std::optional<uint64_t> ReadVolumeSize(EFI_FILE_PROTOCOL& file) {
  const Buffer info = ReadInfo(file, EFI_FILE_SYSTEM_INFO::kGuid);
  ByteReader in(info.view(), offsetof(EFI_FILE_SYSTEM_INFO, VolumeSize));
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
