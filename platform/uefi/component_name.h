// The names that drivers give to themselves and to the controllers that they manage.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

// The two versions differ only in how they name languages: "en-US" against "eng".
struct EFI_COMPONENT_NAME2_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("6A7A5CFF-E8D9-4F70-BADA-75AB3025CE14");
  using Self = EFI_COMPONENT_NAME2_PROTOCOL;

  EFI_STATUS(EFIAPI* GetDriverName)(Self*, const char* language, const char16_t** name);
  EFI_STATUS(EFIAPI* GetControllerName)
  (Self*, EFI_HANDLE controller, EFI_HANDLE child, const char* language, const char16_t** name);
  const char* SupportedLanguages;
};

struct EFI_COMPONENT_NAME_PROTOCOL : EFI_COMPONENT_NAME2_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("107A772C-D5E1-11D4-9A46-0090273FC14D");
};

}  // namespace orvo
