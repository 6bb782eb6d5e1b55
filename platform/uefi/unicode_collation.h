// The Unicode Collation protocol. Its two versions differ only in how they name languages.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

struct EFI_UNICODE_COLLATION_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("A4C751FC-23AE-4C3E-92E9-4964CF63F349");
  static constexpr EFI_GUID kFirstVersionGuid = Guid("1D85CD7F-F43D-11D2-9A0C-0090273FC14D");
  using Self = EFI_UNICODE_COLLATION_PROTOCOL;

  intptr_t(EFIAPI* StriColl)(Self*, const char16_t* first, const char16_t* second);
  bool(EFIAPI* MetaiMatch)(Self*, const char16_t* text, const char16_t* pattern);
  void(EFIAPI* StrLwr)(Self*, char16_t* text);
  void(EFIAPI* StrUpr)(Self*, char16_t* text);
  void* FatToStr;
  void* StrToFat;
  const char* SupportedLanguages;
};

// The second version if it is there, else the first.
EFI_STATUS LocateUnicodeCollation(EFI_UNICODE_COLLATION_PROTOCOL*& found);

}  // namespace orvo
