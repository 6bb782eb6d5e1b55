// Files by the names that images and fonts are asked for with. Skia's file port leads here too.
#pragma once

#include "toolkit/files/file_object.h"

namespace orvo {

// The one file that the driver carries in itself.
inline constexpr char kBuiltInFont[] = "DroidSans.ttf";

struct FileStream {
  std::unique_ptr<FileObject> file;

  uint64_t size() const { return GetFileObjectSize(*file); }
};

// The name of a built-in file, or "file://" and a path. That is looked for on the driver's own
// device, then as it stands if it begins like "fs1:\", and then on every other file system.
std::unique_ptr<FileStream> OpenFileByName(std::string_view name,
                                           uint64_t mode = EFI_FILE_MODE_READ);

// The number of bytes read: 0 on failure, and when more is asked for than is left.
size_t FileStreamRead(FileStream& stream, MutableBytes bytes);

EFI_STATUS FileStreamSeek(FileStream& stream, int64_t offset, SeekOrigin origin);

}  // namespace orvo
