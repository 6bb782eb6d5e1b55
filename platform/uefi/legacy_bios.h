// The Legacy BIOS protocol of a compatibility support module, and its table of boot (BBS) devices.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

enum BbsDeviceType : uint16_t {
  BBS_FLOPPY = 1,
  BBS_HARDDISK = 2,
  BBS_CDROM = 3,
  BBS_PCMCIA = 4,
  BBS_USB = 5,
  BBS_EMBED_NETWORK = 6,
  BBS_BEV_DEVICE = 0x80,
};

// Devices boot in the order of their priorities, from 0. These four are no place in that order.
inline constexpr uint16_t BBS_DO_NOT_BOOT_FROM = 0xFFFC;
inline constexpr uint16_t BBS_LOWEST_PRIORITY = 0xFFFD;
inline constexpr uint16_t BBS_UNPRIORITIZED_ENTRY = 0xFFFE;
inline constexpr uint16_t BBS_IGNORE_ENTRY = 0xFFFF;

struct [[gnu::packed]] BBS_TABLE {
  uint16_t BootPriority;
  uint32_t Bus;
  uint32_t Device;
  uint32_t Function;
  uint8_t Class;
  uint8_t SubClass;
  uint16_t MfgStringOffset;
  uint16_t MfgStringSegment;
  BbsDeviceType DeviceType;
  uint16_t StatusFlags;
  uint16_t BootHandlerOffset;
  uint16_t BootHandlerSegment;
  uint16_t DescStringOffset;  // With the segment, a real-mode pointer to ASCII; 0 for none.
  uint16_t DescStringSegment;
  uint8_t Handlers[20];
  uint8_t AssignedDriveNumber;
  uint8_t MoreHandlers[8];
  EFI_HANDLE DeviceHandle;  // The two fields that are the firmware maker's own.
};
static_assert(sizeof(BBS_TABLE) == 69);

// One IDE channel. The BBS table's entry 1 is the first channel's master, 2 its slave, and so on.
struct [[gnu::packed]] HDD_INFO {
  uint8_t Controller[21];
  uint16_t IdentifyDrive[2][256];
};
static_assert(sizeof(HDD_INFO) == 1045);

struct EFI_LEGACY_BIOS_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("DB9A1E3D-45CB-4ABB-853B-E5387FDB2E2D");
  using Self = EFI_LEGACY_BIOS_PROTOCOL;

  void* Int86;
  void* FarCall86;
  void* CheckPciRom;
  void* InstallPciRom;
  EFI_STATUS(EFIAPI* LegacyBoot)
  (Self*, const EFI_DEVICE_PATH_PROTOCOL* option, uint32_t load_options_size, void* load_options);
  void* UpdateKeyboardLedStatus;
  EFI_STATUS(EFIAPI* GetBbsInfo)
  (Self*, uint16_t* channel_count, HDD_INFO** channels, uint16_t* device_count,
   BBS_TABLE** devices);
  void* ShadowAllLegacyOproms;
  void* PrepareToBootEfi;
  void* GetLegacyRegion;
  void* CopyLegacyRegion;
  void* BootUnconventionalDevice;
};

}  // namespace orvo
