// The kinds of `FileObject`. Each opener gives null on failure, and for a null handle.
#pragma once

#include <string>

#include "platform/uefi/pool.h"
#include "toolkit/files/file_object.h"

namespace orvo {

// A size of 0 runs to the end of the device.
struct ByteRange {
  uint64_t start = 0;
  uint64_t size = 0;
};

// The bytes must outlive the object.
std::unique_ptr<FileObject> OpenBytes(ByteView bytes);
std::unique_ptr<FileObject> OpenBuffer(Buffer data);
std::unique_ptr<FileObject> OpenMemoryRange(ByteRange range);
std::unique_ptr<FileObject> OpenBlockRange(EFI_HANDLE device, ByteRange range);
std::unique_ptr<FileObject> OpenLoadFile(EFI_HANDLE device);

// An empty path opens the root directory.
std::unique_ptr<FileObject> OpenVolumeFile(EFI_HANDLE volume, std::string_view path, uint64_t mode);

// The name is the beginning of the file's GUID, or its whole user-interface name, in any case. An
// empty one opens the whole volume.
std::unique_ptr<FileObject> OpenFirmwareVolumeFile(EFI_HANDLE volume, std::string_view name,
                                                   uint8_t section_type);

// For the names of devices, which are ASCII. The prefix is given in lower case.
bool StartsWithAnyCase(std::string_view text, std::string_view prefix);

}  // namespace orvo
