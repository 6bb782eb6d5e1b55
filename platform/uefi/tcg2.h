// The firmware's TPM 2.0 driver, as the TCG EFI protocol for TPM 2.0 defines it. Only what tells
// whether a TPM is there and which of its PCR banks it measures into.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

// A bit for each hash algorithm.
using EFI_TCG2_EVENT_ALGORITHM_BITMAP = uint32_t;
inline constexpr EFI_TCG2_EVENT_ALGORITHM_BITMAP EFI_TCG2_BOOT_HASH_ALG_SHA1 = 0x01;
inline constexpr EFI_TCG2_EVENT_ALGORITHM_BITMAP EFI_TCG2_BOOT_HASH_ALG_SHA256 = 0x02;
inline constexpr EFI_TCG2_EVENT_ALGORITHM_BITMAP EFI_TCG2_BOOT_HASH_ALG_SHA384 = 0x04;
inline constexpr EFI_TCG2_EVENT_ALGORITHM_BITMAP EFI_TCG2_BOOT_HASH_ALG_SHA512 = 0x08;
inline constexpr EFI_TCG2_EVENT_ALGORITHM_BITMAP EFI_TCG2_BOOT_HASH_ALG_SM3_256 = 0x10;

struct EFI_TCG2_VERSION {
  uint8_t Major;
  uint8_t Minor;
};

// The caller sets Size; the driver fills in no more than that.
struct EFI_TCG2_BOOT_SERVICE_CAPABILITY {
  uint8_t Size;
  EFI_TCG2_VERSION StructureVersion;
  EFI_TCG2_VERSION ProtocolVersion;
  EFI_TCG2_EVENT_ALGORITHM_BITMAP HashAlgorithmBitmap;
  uint32_t SupportedEventLogs;
  uint8_t TPMPresentFlag;
  uint16_t MaxCommandSize;
  uint16_t MaxResponseSize;
  uint32_t ManufacturerID;
  uint32_t NumberOfPCRBanks;
  EFI_TCG2_EVENT_ALGORITHM_BITMAP ActivePcrBanks;
};
static_assert(offsetof(EFI_TCG2_BOOT_SERVICE_CAPABILITY, HashAlgorithmBitmap) == 8 &&
              offsetof(EFI_TCG2_BOOT_SERVICE_CAPABILITY, TPMPresentFlag) == 16 &&
              sizeof(EFI_TCG2_BOOT_SERVICE_CAPABILITY) == 36);

struct EFI_TCG2_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("607F766C-7455-42BE-930B-E4D76DB2720F");
  using Self = EFI_TCG2_PROTOCOL;

  EFI_STATUS(EFIAPI* GetCapability)(Self*, EFI_TCG2_BOOT_SERVICE_CAPABILITY* capability);
  void* HashLogExtendEvent;
  void* GetEventLog;
  void* SubmitCommand;
  EFI_STATUS(EFIAPI* GetActivePcrBanks)(Self*, EFI_TCG2_EVENT_ALGORITHM_BITMAP* active_banks);
  void* SetActivePcrBanks;
  void* GetResultOfSetActivePcrBanks;
};

}  // namespace orvo
