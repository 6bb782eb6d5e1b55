// Console Control: decides whether the text console or a graphical client owns the screen.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

enum class ScreenMode : uint32_t { kText, kGraphics };

struct ConsoleControlProtocol {
  static constexpr EFI_GUID kGuid = Guid("F42F7782-012E-4C12-9956-49F94304F721");
  using Self = ConsoleControlProtocol;

  EFI_STATUS(EFIAPI* GetMode)(Self*, ScreenMode* mode, bool* has_graphics, bool* input_locked);
  EFI_STATUS(EFIAPI* SetMode)(Self*, ScreenMode mode);
  // Blocks the text console's input until the password is typed.
  EFI_STATUS(EFIAPI* LockStdIn)(Self*, const char16_t* password);
};

}  // namespace orvo
