#include "setup_app/drives/directory_list.h"

#include <algorithm>

#include "platform/uefi/byte_reader.h"
#include "setup_app/drives/drive_files.h"

namespace orvo {
namespace {

constexpr size_t kUsualEntrySize = 288;
constexpr size_t kMaxEntrySize = 4096;

// All that a FAT directory can hold. A damaged one may never end.
constexpr size_t kMaxEntriesRead = 65536;

// Empty at the end of the directory, and after a failure.
ByteView ReadEntryBytes(EFI_FILE_PROTOCOL& directory, Buffer& buffer) {
  size_t size = buffer.size();
  EFI_STATUS status = directory.Read(&directory, &size, buffer.data());
  if (status == EFI_BUFFER_TOO_SMALL && size <= kMaxEntrySize && ReallocCopy(buffer, size)) {
    status = directory.Read(&directory, &size, buffer.data());
  }
  return Failed(status) ? ByteView() : Clip(buffer.view(), 0, size);
}

std::optional<DirectoryEntry> ParseEntry(ByteView bytes) {
  ByteReader in(bytes);
  const auto info = in.Read<EFI_FILE_INFO>();
  const bool is_directory = (info.Attribute & EFI_FILE_DIRECTORY) != 0;
  std::u16string name = in.Utf16Z();
  if (!IsPlainFileName(name) && !(is_directory && name == kParentDirectory)) return std::nullopt;
  return DirectoryEntry{std::move(name), is_directory, is_directory ? 0 : info.FileSize,
                        info.ModificationTime};
}

bool Passes(const DirectoryEntry& entry, const NameFilters& filters) {
  const auto is_in_name = [&entry](std::u16string_view filter) {
    return entry.name.find(filter) != std::u16string::npos;
  };
  return entry.is_directory || std::any_of(filters.begin(), filters.end(), is_in_name);
}

}  // namespace

std::optional<DirectoryListing> ReadDirectoryList(const DriveList& list, std::u16string_view path,
                                                  const NameFilters& filters) {
  const FilePtr directory = OpenDriveFile(list, path, EFI_FILE_MODE_READ);
  Buffer buffer = Buffer::Allocate(kUsualEntrySize);
  if (!directory || !buffer) return std::nullopt;

  DirectoryListing listing;
  for (size_t read = 0; read < kMaxEntriesRead && listing.size() < kMaxListedEntries; ++read) {
    const ByteView bytes = ReadEntryBytes(*directory, buffer);
    if (bytes.empty()) break;
    std::optional<DirectoryEntry> entry = ParseEntry(bytes);
    if (entry && Passes(*entry, filters)) listing.push_back(std::move(*entry));
  }
  return listing;
}

bool ChangeDirectory(std::u16string& path, std::u16string_view name) {
  if (name == kParentDirectory) {
    const size_t parent_end = TrimChar(path, kPathSeparator).rfind(kPathSeparator);
    if (parent_end == std::u16string_view::npos) return false;
    path.resize(parent_end + 1);
    return true;
  }
  if (!IsPlainFileName(name) || path.size() + name.size() + 1 > kMaxDirectoryPath) return false;
  path.append(name).push_back(kPathSeparator);
  return true;
}

}  // namespace orvo
