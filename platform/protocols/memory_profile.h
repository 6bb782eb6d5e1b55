// The overclocking profiles that the memory modules offer, and which of them the user has chosen.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

enum class MemoryProfiles : uint8_t { kNone, kFirst, kSecond, kBoth };

// A choice is a position in the list of the profiles on offer. The position after the last one
// turns them off.
struct MemoryProfileProtocol {
  static constexpr EFI_GUID kGuid = Guid("20E28787-DF32-4BDA-B7E7-CBBDA3371EF8");
  static constexpr uint8_t kDisabled = 0xFF;
  // Of a name's characters, no more are read; it need not end before them.
  static constexpr size_t kLongestName = 64;

  MemoryProfiles(EFIAPI* GetAvailability)();
  // Holds at once, whether or not the settings are saved.
  EFI_STATUS(EFIAPI* SetProfile)(uint8_t choice);
  // The choice, or kDisabled.
  EFI_STATUS(EFIAPI* GetProfile)(uint8_t* choice);
  const char16_t* name;  // Of the chosen profile, or "Disabled".
};

}  // namespace orvo
