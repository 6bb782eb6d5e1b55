// The firmware core's keyboard, on the console-input handle: keys with their modifiers.
#pragma once

#include "platform/uefi/console.h"

namespace orvo {

struct KeyData {
  uint16_t scan_code = SCAN_NULL;
  char16_t character = 0;
  uint32_t shift_state = 0;
  uint8_t toggle_state = 0;
  std::array<uint8_t, 3> reserved = {};
  uint32_t position = 0;  // An EFI_KEY: where the key lies on the keyboard.
  uint32_t reserved_tail = 0;

  // A modifier or lock key alone, which a keyboard reports only when it is asked to.
  constexpr bool IsPartial() const {
    return (toggle_state & EFI_KEY_STATE_EXPOSED) && scan_code == SCAN_NULL && character == 0;
  }
};
static_assert(sizeof(KeyData) == 20);

struct KeyCodeProtocol {
  static constexpr EFI_GUID kGuid = Guid("0ADFB62D-FF74-484C-8944-F85C4BEA87A8");

  EFI_STATUS(EFIAPI* Reset)(KeyCodeProtocol*, bool extended);
  // EFI_NOT_READY when no key is waiting.
  EFI_STATUS(EFIAPI* ReadKey)(KeyCodeProtocol*, KeyData* key);
  EFI_EVENT WaitForKey;
};

}  // namespace orvo
