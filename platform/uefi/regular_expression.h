// The Regular Expression protocol, which matches a text against a pattern of a named syntax.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

using EFI_REGEX_SYNTAX_TYPE = EFI_GUID;

struct EFI_REGEX_CAPTURE {
  const char16_t* CapturePtr;
  size_t Length;
};

struct EFI_REGULAR_EXPRESSION_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("B3F79D9A-436C-DC11-B052-CD85DF524CE6");
  using Self = EFI_REGULAR_EXPRESSION_PROTOCOL;

  // The caller frees the captures.
  EFI_STATUS(EFIAPI* MatchString)
  (Self*, const char16_t* text, const char16_t* pattern, const EFI_REGEX_SYNTAX_TYPE* syntax,
   bool* matched, EFI_REGEX_CAPTURE** captures, size_t* capture_count);
  // The size is in bytes.
  EFI_STATUS(EFIAPI* GetInfo)(Self*, size_t* size, EFI_REGEX_SYNTAX_TYPE* syntaxes);
};

}  // namespace orvo
