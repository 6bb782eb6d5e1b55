// Files in firmware volumes.
#pragma once

#include "platform/uefi/pages.h"
#include "platform/uefi/pool.h"

namespace orvo {

enum EFI_SECTION_TYPE : uint8_t {
  EFI_SECTION_COMPRESSION = 0x01,
  EFI_SECTION_GUID_DEFINED = 0x02,
  EFI_SECTION_PE32 = 0x10,
  EFI_SECTION_USER_INTERFACE = 0x15,
  EFI_SECTION_FIRMWARE_VOLUME_IMAGE = 0x17,
  EFI_SECTION_FREEFORM_SUBTYPE_GUID = 0x18,
  EFI_SECTION_RAW = 0x19,
};

inline constexpr uint8_t EFI_FV_FILETYPE_ALL = 0x00;

struct EFI_FIRMWARE_VOLUME2_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("220E73B6-6BDB-4413-8405-B974B108619A");
  using Self = EFI_FIRMWARE_VOLUME2_PROTOCOL;

  void* GetVolumeAttributes;
  void* SetVolumeAttributes;
  EFI_STATUS(EFIAPI* ReadFile)
  (Self*, const EFI_GUID* file, void** data, size_t* size, uint8_t* type, uint32_t* attributes,
   uint32_t* authentication);
  EFI_STATUS(EFIAPI* ReadSection)
  (Self*, const EFI_GUID* file, EFI_SECTION_TYPE type, size_t instance, void** data, size_t* size,
   uint32_t* authentication);
  void* WriteFile;
  // `key` is KeySize bytes, zero at first.
  EFI_STATUS(EFIAPI* GetNextFile)
  (Self*, void* key, uint8_t* type, EFI_GUID* file, uint32_t* attributes, size_t* size);
  uint32_t KeySize;
  EFI_HANDLE ParentHandle;
  void* GetInfo;
  void* SetInfo;
};

struct EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("8F644FA9-E850-4DB1-9CE2-0B44698E8DA4");
  using Self = EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL;

  void* GetAttributes;
  void* SetAttributes;
  EFI_STATUS(EFIAPI* GetPhysicalAddress)(Self*, EFI_PHYSICAL_ADDRESS* address);
  // `count` is the number of blocks of that size from `block` on.
  EFI_STATUS(EFIAPI* GetBlockSize)(Self*, uint64_t block, size_t* size, size_t* count);
};

EFI_STATUS ReadFvSection(EFI_FIRMWARE_VOLUME2_PROTOCOL& volume, const EFI_GUID& file,
                         EFI_SECTION_TYPE type, size_t instance, Buffer& data);

// The first raw section of the file, from the first volume that has it.
EFI_STATUS ReadFvFile(const EFI_GUID& file, Buffer& data);

// A file read into pages of this driver's, for a large one that is soon let go: the firmware's own
// block for it would cost three times as much to hand out and take back.
class PagedFile {
 public:
  explicit operator bool() const { return size_ != 0; }
  ByteView view() const { return pages_.bytes().first(size_); }

 private:
  friend EFI_STATUS ReadFvFile(const EFI_GUID& file, PagedFile& data);

  PageBlock pages_;
  size_t size_ = 0;
};

EFI_STATUS ReadFvFile(const EFI_GUID& file, PagedFile& data);

}  // namespace orvo
