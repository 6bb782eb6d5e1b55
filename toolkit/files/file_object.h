// An open file of any kind of device, named by a path with the device in front:
//
//   fs1:\dir\name      a file of the second file system
//   USB_DRIVE:\name    a file of the first file system whose label begins "USB DRIVE"
//   fv0:name[:19]      a file of a firmware volume, by GUID or by name [and one section of it]
//   fv0:               the whole volume
//   l0:                what a load-file device gives
//   b0:start[:size]    bytes of a block device; the numbers are hexadecimal
//   a:start[:size]     bytes of memory
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/uefi/bytes.h"
#include "platform/uefi/file_system.h"

namespace orvo {

// Destroying it closes it.
class FileObject {
 public:
  virtual ~FileObject() = default;

  // The range lies within the file. `count` is less than asked when the device gives less.
  virtual EFI_STATUS ReadAt(uint64_t offset, MutableBytes bytes, size_t& count) = 0;

  const uint64_t size;
  uint64_t position = 0;

 protected:
  explicit FileObject(uint64_t size) : size(size) {}
};

enum class SeekOrigin : uint8_t { kStart, kCurrent, kEnd };

// In place of a section's type.
inline constexpr uint8_t kWholeFile = 0;

// The devices that a path names by number, in the order in which the firmware gives them now.
struct FileDevices {
  std::vector<EFI_HANDLE> block_devices;
  std::vector<EFI_HANDLE> firmware_volumes;
  std::vector<EFI_HANDLE> load_files;
  std::vector<EFI_HANDLE> file_systems;
};

// Every open looks the devices up afresh, so that the numbers follow drives that come and go.
FileDevices RefreshFileDevices();

// Null on any failure.
std::unique_ptr<FileObject> OpenFileByPath(std::string_view path,
                                           uint64_t mode = EFI_FILE_MODE_READ,
                                           uint8_t section_type = kWholeFile);

inline uint64_t GetFileObjectSize(const FileObject& file) { return file.size; }

// Reads nothing, with EFI_END_OF_FILE, when more is asked for than is left.
EFI_STATUS ReadFileObject(FileObject& file, MutableBytes bytes, size_t& count);

// A position outside the file is EFI_NOT_FOUND, and an offset from the end EFI_UNSUPPORTED.
EFI_STATUS SeekFileObject(FileObject& file, int64_t offset, SeekOrigin origin);

}  // namespace orvo
