// The hand-off blocks, in which the early firmware tells how the machine was started.
#pragma once

#include <optional>

#include "platform/uefi/bytes.h"
#include "platform/uefi/types.h"

namespace orvo {

enum EFI_BOOT_MODE : uint32_t {
  BOOT_WITH_FULL_CONFIGURATION = 0x00,
  BOOT_ON_FLASH_UPDATE = 0x12,
  BOOT_IN_RECOVERY_MODE = 0x20,
};

enum EFI_HOB_TYPE : uint16_t {
  EFI_HOB_TYPE_HANDOFF = 0x0001,
  EFI_HOB_TYPE_UEFI_CAPSULE = 0x000B,
  EFI_HOB_TYPE_END_OF_HOB_LIST = 0xFFFF,
};

struct EFI_HOB_GENERIC_HEADER {
  // Of the configuration table that points to the first.
  static constexpr EFI_GUID kGuid = Guid("7739F24C-93D7-11D4-9A3A-0090273FC14D");

  EFI_HOB_TYPE HobType;
  uint16_t HobLength;
  uint32_t Reserved = 0;
};
static_assert(sizeof(EFI_HOB_GENERIC_HEADER) == 8);

// The first block of the list.
struct EFI_HOB_HANDOFF_INFO_TABLE {
  EFI_HOB_GENERIC_HEADER Header;
  uint32_t Version;
  EFI_BOOT_MODE BootMode;
  std::array<EFI_PHYSICAL_ADDRESS, 4> MemoryBounds;
  EFI_PHYSICAL_ADDRESS EfiEndOfHobList;
};
static_assert(sizeof(EFI_HOB_HANDOFF_INFO_TABLE) == 56);

struct EFI_HOB_UEFI_CAPSULE {
  EFI_HOB_GENERIC_HEADER Header;
  EFI_PHYSICAL_ADDRESS BaseAddress;
  uint64_t Length;
};
static_assert(sizeof(EFI_HOB_UEFI_CAPSULE) == 24);

struct EFI_CAPSULE_HEADER {
  EFI_GUID CapsuleGuid;
  uint32_t HeaderSize;
  uint32_t Flags;
  uint32_t CapsuleImageSize;
};
static_assert(sizeof(EFI_CAPSULE_HEADER) == 28);

// The blocks before the one that ends the list, or before one that is shorter than a header. Empty
// when the platform has no list.
ByteView GetHobList();

// A full configuration unless the list says otherwise.
EFI_BOOT_MODE GetBootMode();

// Moves `hobs` from its first block on to the next capsule block, and returns that.
std::optional<EFI_HOB_UEFI_CAPSULE> GetNextCapsuleHob(ByteView& hobs);

}  // namespace orvo
