// File systems and their files.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/uefi/pool.h"

namespace orvo {

inline constexpr char16_t EFI_REMOVABLE_MEDIA_FILE_NAME[] = u"\\EFI\\BOOT\\BOOTX64.EFI";

inline constexpr uint64_t EFI_FILE_MODE_READ = 0x1;
inline constexpr uint64_t EFI_FILE_MODE_WRITE = 0x2;
inline constexpr uint64_t EFI_FILE_MODE_CREATE = uint64_t{1} << 63;

inline constexpr uint64_t EFI_FILE_DIRECTORY = 0x10;

// The file's name follows, with a terminator.
struct EFI_FILE_INFO {
  static constexpr EFI_GUID kGuid = Guid("09576E92-6D3F-11D2-8E39-00A0C969723B");

  uint64_t Size;
  uint64_t FileSize;
  uint64_t PhysicalSize;
  EFI_TIME CreateTime;
  EFI_TIME LastAccessTime;
  EFI_TIME ModificationTime;
  uint64_t Attribute;
};
static_assert(sizeof(EFI_FILE_INFO) == 80);

// The volume's label follows, with a terminator.
struct [[gnu::packed]] EFI_FILE_SYSTEM_INFO {
  static constexpr EFI_GUID kGuid = Guid("09576E93-6D3F-11D2-8E39-00A0C969723B");

  uint64_t Size;
  uint8_t ReadOnly;
  uint8_t Padding[7];
  uint64_t VolumeSize;
  uint64_t FreeSpace;
  uint32_t BlockSize;
};
static_assert(sizeof(EFI_FILE_SYSTEM_INFO) == 36);

struct EFI_FILE_PROTOCOL {
  using Self = EFI_FILE_PROTOCOL;

  uint64_t Revision;
  EFI_STATUS(EFIAPI* Open)
  (Self*, Self** opened, const char16_t* name, uint64_t mode, uint64_t attributes);
  EFI_STATUS(EFIAPI* Close)(Self*);
  EFI_STATUS(EFIAPI* Delete)(Self*);
  EFI_STATUS(EFIAPI* Read)(Self*, size_t* size, void* data);
  EFI_STATUS(EFIAPI* Write)(Self*, size_t* size, const void* data);
  EFI_STATUS(EFIAPI* GetPosition)(Self*, uint64_t* position);
  EFI_STATUS(EFIAPI* SetPosition)(Self*, uint64_t position);
  EFI_STATUS(EFIAPI* GetInfo)(Self*, const EFI_GUID* kind, size_t* size, void* info);
  EFI_STATUS(EFIAPI* SetInfo)(Self*, const EFI_GUID* kind, size_t size, const void* info);
  EFI_STATUS(EFIAPI* Flush)(Self*);
};

struct EFI_SIMPLE_FILE_SYSTEM_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("964E5B22-6459-11D2-8E39-00A0C969723B");

  uint64_t Revision;
  EFI_STATUS(EFIAPI* OpenVolume)(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL*, EFI_FILE_PROTOCOL** root);
};

struct FileCloser {
  void operator()(EFI_FILE_PROTOCOL* file) const { file->Close(file); }
};

using FilePtr = std::unique_ptr<EFI_FILE_PROTOCOL, FileCloser>;

// Opens a file of the file system on the handle. `file` is null after a failure.
EFI_STATUS OpenVolumeFile(EFI_HANDLE volume, const char16_t* path, uint64_t mode, FilePtr& file);

// Creates the file, or replaces all that it held. One that cannot be written whole is deleted.
EFI_STATUS WriteVolumeFile(EFI_HANDLE volume, const char16_t* path, ByteView content);

// Told how many of a file's bytes have been read, and of how many.
using ReadProgress = std::function<void(uint64_t done, uint64_t whole)>;

// Empty unless every byte was read. A file larger than `largest` is not read at all. With a
// `progress`, the file is read in pieces, and it is told before the first and after each.
Buffer ReadWholeFile(EFI_FILE_PROTOCOL& file, uint64_t largest, const ReadProgress& progress = {});

// Fails unless every byte has reached the drive.
EFI_STATUS WriteWholeFile(EFI_FILE_PROTOCOL& file, ByteView content);

std::optional<EFI_FILE_INFO> ReadFileInfo(EFI_FILE_PROTOCOL& file);
std::optional<uint64_t> ReadFileSize(EFI_FILE_PROTOCOL& file);

// Both need a file that was opened for writing. The new name is one within the same directory.
EFI_STATUS RenameFile(EFI_FILE_PROTOCOL& file, std::u16string_view name);
bool DeleteFile(FilePtr file);

// Of the volume that holds the file, in bytes.
std::optional<uint64_t> ReadVolumeSize(EFI_FILE_PROTOCOL& file);

// Empty when it cannot be read.
std::u16string ReadVolumeLabel(EFI_HANDLE volume);

}  // namespace orvo
