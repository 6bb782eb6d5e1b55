// Disks: their blocks, and what the storage drivers know about where they are attached.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

struct EFI_BLOCK_IO_MEDIA {
  uint32_t MediaId;
  bool RemovableMedia;
  bool MediaPresent;
  bool LogicalPartition;
  bool ReadOnly;
  bool WriteCaching;
  uint32_t BlockSize;
  uint32_t IoAlign;
  uint64_t LastBlock;
};
static_assert(offsetof(EFI_BLOCK_IO_MEDIA, LastBlock) == 24);

struct EFI_BLOCK_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("964E5B21-6459-11D2-8E39-00A0C969723B");
  using Self = EFI_BLOCK_IO_PROTOCOL;

  uint64_t Revision;
  EFI_BLOCK_IO_MEDIA* Media;
  EFI_STATUS(EFIAPI* Reset)(Self*, bool verify);
  EFI_STATUS(EFIAPI* ReadBlocks)(Self*, uint32_t media, uint64_t first, size_t size, void* data);
  EFI_STATUS(EFIAPI* WriteBlocks)
  (Self*, uint32_t media, uint64_t first, size_t size, const void* data);
  EFI_STATUS(EFIAPI* FlushBlocks)(Self*);
};

// Null when the handle is no block device.
const EFI_BLOCK_IO_MEDIA* MediaOf(EFI_HANDLE handle);
bool IsPartition(EFI_HANDLE handle);

struct EFI_DISK_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("CE345171-BA0B-11D2-8E4F-00A0C969723B");

  uint64_t Revision;
  EFI_STATUS(EFIAPI* ReadDisk)
  (EFI_DISK_IO_PROTOCOL*, uint32_t media, uint64_t offset, size_t size, void* data);
  void* WriteDisk;
};

inline constexpr EFI_GUID EFI_DISK_INFO_IDE_INTERFACE_GUID =
    Guid("5E948FE3-26D3-42B5-AF17-610287188DEC");
inline constexpr EFI_GUID EFI_DISK_INFO_AHCI_INTERFACE_GUID =
    Guid("9E498932-4ABC-45AF-A34D-0247787BE7C6");
inline constexpr EFI_GUID EFI_DISK_INFO_NVME_INTERFACE_GUID =
    Guid("3AB14680-5D3F-4A4D-BCDC-CC380018C7F7");

struct EFI_DISK_INFO_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("D432A67F-14DC-484B-B3BB-3F0291849327");
  using Self = EFI_DISK_INFO_PROTOCOL;

  EFI_GUID Interface;
  EFI_STATUS(EFIAPI* Inquiry)(Self*, void* data, uint32_t* size);
  EFI_STATUS(EFIAPI* Identify)(Self*, void* data, uint32_t* size);
  void* SenseData;
  EFI_STATUS(EFIAPI* WhichIde)(Self*, uint32_t* channel, uint32_t* device);
};

}  // namespace orvo
