/*
 * Serves the UEFI file protocols out of the drive's `files` map. OpenRoot and OpenFile hand out
 * heap-allocated Files, and each service casts its protocol pointer back to the File around it. A
 * File holds a path and a position but no bytes, so two Files open on one path see each other's
 * writes. Directories are not stored: OpenFile and EntriesOf infer them from the paths of the
 * files below. Close and Delete free the File and lower `open_files`.
 */
#include "tests/support/fake_drive.h"

#include "platform/uefi/byte_writer.h"
#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

// The time of a file without an entry in `modified`. Writes are stamped with the year 2026, so a
// written file is newer.
constexpr EFI_TIME kModified{.Year = 2018, .Month = 8, .Day = 24, .Hour = 9, .Minute = 5};

// Null content stands for a directory, which gets its attribute and the size 0. A claimed size
// wins over the real one.
Bytes FileInfo(std::u16string_view name, const Bytes* content,
               std::optional<uint64_t> claimed_size = std::nullopt,
               const EFI_TIME& modified = kModified) {
  const EFI_FILE_INFO info{
      .FileSize = claimed_size.value_or(content != nullptr ? content->size() : 0),
      .ModificationTime = modified,
      .Attribute = content != nullptr ? 0 : EFI_FILE_DIRECTORY};
  return ByteWriter().Write(info).Utf16Z(name).Take();
}

}  // namespace

struct FakeDrive::File : EFI_FILE_PROTOCOL {
  // The path of a directory ends in a backslash.
  File(FakeDrive& drive, std::u16string path)
      : EFI_FILE_PROTOCOL{.Open = OpenFile,
                          .Close = CloseFile,
                          .Delete = Remove,
                          .Read = ReadFile,
                          .Write = WriteFile,
                          .SetPosition = Seek,
                          .GetInfo = Describe,
                          .SetInfo = ChangeInfo,
                          .Flush = FlushFile},
        drive(drive),
        path(std::move(path)) {
    ++drive.open_files;
  }

  static File& Of(EFI_FILE_PROTOCOL* self) { return *static_cast<File*>(self); }

  // Null for a directory.
  Bytes* content() { return path.ends_with(u'\\') ? nullptr : &drive.files.at(path); }

  static EFI_STATUS EFIAPI OpenRoot(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL* self,
                                    EFI_FILE_PROTOCOL** root) {
    FakeDrive& drive = *static_cast<FileSystem*>(self)->drive;
    if (drive.is_broken) return EFI_NO_MEDIA;
    *root = new File(drive, u"\\");
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI OpenFile(Self* self, Self** opened, const char16_t* name, uint64_t mode,
                                    uint64_t) {
    FakeDrive& drive = Of(self).drive;
    std::u16string path = name;
    const std::u16string directory = path.ends_with(u'\\') ? path : path + u'\\';
    // The map is sorted, so if any path starts with the directory's, the first one not below it
    // does. With the backslash added, opening \boot finds \boot\a but is not misled by \bootx. An
    // empty name would become the root here, hence the check for it.
    const auto inside = drive.files.lower_bound(directory);
    if (path == u"\\" ||
        (!path.empty() && inside != drive.files.end() && inside->first.starts_with(directory))) {
      path = directory;
    } else if (!drive.files.contains(path)) {
      if ((mode & EFI_FILE_MODE_CREATE) == 0) return EFI_NOT_FOUND;
      drive.files[path] = {};
    }
    *opened = new File(drive, path);
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI CloseFile(Self* self) {
    // The count comes first, as the way to the drive goes with the File.
    --Of(self).drive.open_files;
    delete &Of(self);
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI Remove(Self* self) {
    // A directory's path is only a prefix of other keys, so nothing is erased and the caller gets
    // the warning. The File is closed in either case.
    const bool removed = Of(self).drive.files.erase(Of(self).path) != 0;
    CloseFile(self);
    return removed ? EFI_SUCCESS : EFI_WARN_DELETE_FAILURE;
  }

  static EFI_STATUS EFIAPI ReadFile(Self* self, size_t* size, void* out) {
    File& file = Of(self);
    if (file.content() == nullptr) return file.ReadEntry(size, out);
    // The hook runs before the check, so that it can unplug the drive and make this very read
    // fail.
    file.drive.on_read();
    if (file.drive.is_broken) return EFI_DEVICE_ERROR;
    *size = CopyBytes({static_cast<uint8_t*>(out), *size},
                      Clip(ByteView(*file.content()), file.position, file.drive.longest_read));
    file.position += *size;
    return EFI_SUCCESS;
  }

  EFI_STATUS ReadEntry(size_t* size, void* out) {
    // The listing is taken once, at its start, so files that come or go meanwhile do not shift it.
    // Seeking back to 0 takes a new one.
    if (position == 0) entries = drive.EntriesOf(path);
    if (position >= entries.size()) {
      *size = 0;
      return EFI_SUCCESS;
    }
    const EFI_STATUS status = ReturnBytes(entries[position], size, out);
    // After a failure the position stays, so the caller can ask for the same entry again with a
    // larger buffer.
    if (!Failed(status)) ++position;
    return status;
  }

  static EFI_STATUS EFIAPI WriteFile(Self* self, size_t* size, const void* data) {
    File& file = Of(self);
    Bytes* content = file.content();
    if (content == nullptr) return EFI_UNSUPPORTED;
    *size = std::min(*size, file.drive.FreeSpace());
    EFI_TIME stamp = kModified;
    stamp.Year = 2026;
    // Write 3 gets 0 min 3 s, and write 61 gets 1 min 1 s. Stamps differ within any 3600 writes in
    // a row. The minute below relies on the count being raised here.
    stamp.Second = static_cast<uint8_t>(++file.drive.writes_ % 60);
    stamp.Minute = static_cast<uint8_t>(file.drive.writes_ / 60 % 60);
    file.drive.modified[file.path] = stamp;
    // Grows the file but does not shrink it: 4 bytes at position 8 of a 10-byte file make it 12
    // long.
    content->resize(std::max(content->size(), file.position + *size));
    file.position += CopyBytes(Clip(MutableBytes(*content), file.position),
                               {static_cast<const uint8_t*>(data), *size});
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI Seek(Self* self, uint64_t position) {
    Of(self).position = position;
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI Describe(Self* self, const EFI_GUID* kind, size_t* size, void* out) {
    File& file = Of(self);
    if (*kind == EFI_FILE_INFO::kGuid) {
      const auto claimed = file.drive.claimed_sizes.find(file.path);
      const bool claims = claimed != file.drive.claimed_sizes.end();
      const auto modified = file.drive.modified.find(file.path);
      return ReturnBytes(
          FileInfo(u"", file.content(), claims ? std::optional(claimed->second) : std::nullopt,
                   modified != file.drive.modified.end() ? modified->second : kModified),
          size, out);
    }
    ByteWriter info;
    info.Write(EFI_FILE_SYSTEM_INFO{.VolumeSize = file.drive.capacity}).Utf16Z(file.drive.label);
    return ReturnBytes(info.bytes(), size, out);
  }

  // Sets the size, and renames the file unless the name is empty, as Describe gives it.
  static EFI_STATUS EFIAPI ChangeInfo(Self* self, const EFI_GUID*, size_t size, const void* info) {
    File& file = Of(self);
    // The fixed part is read before the name, in the order in which FileInfo writes them.
    ByteReader in({static_cast<const uint8_t*>(info), size});
    const uint64_t file_size = in.Read<EFI_FILE_INFO>().FileSize;
    const std::u16string name = in.Utf16Z();
    if (file.content() == nullptr) return EFI_UNSUPPORTED;
    file.content()->resize(file_size);
    if (name.empty()) return EFI_SUCCESS;
    // Keeps the directory: \dir\old with the name "new" becomes \dir\new.
    const std::u16string path = file.path.substr(0, file.path.rfind(u'\\') + 1) + name;
    // emplace does not overwrite, so a name already taken is refused and its file keeps its bytes.
    if (!file.drive.files.emplace(path, *file.content()).second) return EFI_ACCESS_DENIED;
    file.drive.files.erase(std::exchange(file.path, path));
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI FlushFile(Self*) { return EFI_SUCCESS; }

  FakeDrive& drive;
  std::u16string path;
  // Counts bytes in a file, but entries in a directory.
  uint64_t position = 0;
  std::vector<Bytes> entries;
};

FakeDrive::FakeDrive(std::u16string label)
    : label(std::move(label)),
      file_system_{{.OpenVolume = File::OpenRoot}, this},
      handle_(Firmware().protocols.Provide<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(&file_system_)) {}

FakeDrive::FakeDrive(std::initializer_list<NodeKind> path) : FakeDrive() {
  DevicePath nodes;
  for (const NodeKind kind : path) nodes.Append(kind, BytesOf(uint16_t{0}));
  Firmware().protocols.ProvidePath(nodes.view(), handle_);
}

void FakeDrive::Unplug() {
  // Set first, so that whatever the uninstalling sets off already finds the drive broken.
  is_broken = true;
  Boot().UninstallProtocolInterface(handle_, &EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid,
                                    &file_system_);
}

std::vector<Bytes> FakeDrive::EntriesOf(const std::u16string& directory) const {
  if (raw_entries) return *raw_entries;
  std::vector<Bytes> entries;
  if (directory != u"\\") entries = {FileInfo(u".", nullptr), FileInfo(u"..", nullptr)};
  for (const auto& [path, content] : files) {
    if (!path.starts_with(directory)) continue;
    // For a file directly in the directory this is npos, and the length taken from it below is
    // still large enough for substr to run to the end of the path.
    const size_t end = path.find(u'\\', directory.size());
    Bytes entry = FileInfo(path.substr(directory.size(), end - directory.size()),
                           end == std::u16string::npos ? &content : nullptr);
    // Paths below one subdirectory are neighbours in the map, so comparing with the last entry is
    // enough: \a\x and \a\y give the root a single entry "a".
    if (entries.empty() || entries.back() != entry) entries.push_back(std::move(entry));
  }
  return entries;
}

size_t FakeDrive::FreeSpace() const {
  size_t used = 0;
  for (const auto& [path, content] : files) used += content.size();
  // A test may put more into `files` than fits. With a capacity of 100 and 120 used this gives 0,
  // where a plain subtraction would wrap.
  return capacity - std::min(capacity, used);
}

}  // namespace orvo::test
