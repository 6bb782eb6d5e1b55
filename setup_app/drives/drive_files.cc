#include "setup_app/drives/drive_files.h"

#include <algorithm>

namespace orvo {
namespace {

constexpr uint64_t kReadWrite = EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE;

constexpr std::u16string_view kReservedCharacters = u"\\/:*?\"<>|";

// Appended to the names of two files while the one takes the other's place.
constexpr char16_t kDraftSuffix[] = u".~new";
constexpr char16_t kFormerSuffix[] = u".~old";

bool IsDirectory(EFI_FILE_PROTOCOL& file) {
  const std::optional<EFI_FILE_INFO> info = ReadFileInfo(file);
  return info && (info->Attribute & EFI_FILE_DIRECTORY) != 0;
}

// No file of that name may exist. After a failure none does.
SaveResult WriteNewFile(const DriveList& list, std::u16string_view path, ByteView bytes,
                        FilePtr& file) {
  file = OpenDriveFile(list, path, kReadWrite | EFI_FILE_MODE_CREATE);
  if (!file) return SaveResult::kNotCreated;
  if (!Failed(WriteWholeFile(*file, bytes))) return SaveResult::kSaved;
  DeleteFile(std::move(file));
  return SaveResult::kNotWritten;
}

// True when no file of that name is left.
bool RemoveLeftover(const DriveList& list, std::u16string_view path) {
  FilePtr leftover = OpenDriveFile(list, path, kReadWrite);
  return !leftover || DeleteFile(std::move(leftover));
}

// The old file steps aside, and is deleted only when the new one stands in its place.
SaveResult SwapFiles(FilePtr old, FilePtr draft, const std::u16string& name) {
  if (Failed(RenameFile(*old, name + kFormerSuffix))) {
    DeleteFile(std::move(draft));
    return SaveResult::kNotWritten;
  }
  if (Failed(RenameFile(*draft, name)) || Failed(draft->Flush(draft.get()))) {
    DeleteFile(std::move(draft));
    RenameFile(*old, name);
    return SaveResult::kNotWritten;
  }
  DeleteFile(std::move(old));
  return SaveResult::kSaved;
}

SaveResult ReplaceFile(const DriveList& list, const std::u16string& path, ByteView bytes) {
  FilePtr old = OpenDriveFile(list, path, kReadWrite);
  if (!old || IsDirectory(*old) || !RemoveLeftover(list, path + kDraftSuffix) ||
      !RemoveLeftover(list, path + kFormerSuffix)) {
    return SaveResult::kNotCreated;
  }
  FilePtr draft;
  const SaveResult result = WriteNewFile(list, path + kDraftSuffix, bytes, draft);
  if (result != SaveResult::kSaved) return result;
  return SwapFiles(std::move(old), std::move(draft), path.substr(path.rfind(kPathSeparator) + 1));
}

}  // namespace

std::u16string_view TrimChar(std::u16string_view text, char16_t character) {
  while (text.starts_with(character)) text.remove_prefix(1);
  while (text.ends_with(character)) text.remove_suffix(1);
  return text;
}

size_t DriveNumberFromPath(std::u16string_view path) {
  const std::u16string_view drive = path.substr(0, path.find(u':'));
  size_t number = 0;
  for (const char16_t c : TrimChar(TrimChar(TrimChar(drive, u'f'), u's'), u' ')) {
    if (c < u'0' || c > u'9') break;
    if (__builtin_mul_overflow(number, 10, &number) ||
        __builtin_add_overflow(number, c - u'0', &number)) {
      return SIZE_MAX;
    }
  }
  return number;
}

bool IsPlainFileName(std::u16string_view name) {
  const auto is_reserved = [](char16_t c) {
    return c < u' ' || kReservedCharacters.find(c) != std::u16string_view::npos;
  };
  // File systems ignore the dots and blanks at a name's end.
  return name.find_first_not_of(u". ") != std::u16string_view::npos &&
         std::none_of(name.begin(), name.end(), is_reserved);
}

FilePtr OpenDriveFile(const DriveList& list, std::u16string_view path, uint64_t mode) {
  const size_t drive = DriveNumberFromPath(path);
  const size_t root = path.find(kPathSeparator);
  FilePtr file;
  if (drive < list.volumes.size() && root != std::u16string_view::npos) {
    const std::u16string within(path.substr(root));
    OpenVolumeFile(list.volumes[drive].handle, within.c_str(), mode, file);
  }
  return file;
}

ReadResult ReadDriveFile(const DriveList& list, std::u16string_view path, uint64_t largest,
                         Buffer& bytes, const ReadProgress& progress) {
  const FilePtr file = OpenDriveFile(list, path, EFI_FILE_MODE_READ);
  if (!file) return ReadResult::kNotOpened;
  if (ReadFileSize(*file).value_or(0) > largest) return ReadResult::kTooLarge;
  bytes = ReadWholeFile(*file, largest, progress);
  return bytes ? ReadResult::kRead : ReadResult::kNotRead;
}

SaveResult SaveDriveFile(const DriveList& list, std::u16string_view path, ByteView bytes) {
  const bool exists = OpenDriveFile(list, path, EFI_FILE_MODE_READ) != nullptr;
  if (exists) return ReplaceFile(list, std::u16string(path), bytes);
  FilePtr file;
  return WriteNewFile(list, path, bytes, file);
}

}  // namespace orvo
