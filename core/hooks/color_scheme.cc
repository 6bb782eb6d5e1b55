#include "core/hooks/color_scheme.h"

#include "core/hooks/hooks.h"
#include "platform/uefi/console.h"

namespace orvo {

void GetColorScheme(ColorScheme& colors) {
  colors = {
      .background = Background(EFI_LIGHTGRAY),
      .foreground = EFI_DARKGRAY,
      .secondary_background = Background(EFI_LIGHTGRAY),
      .secondary_foreground = EFI_BLUE,
      .focused_value_background = Background(EFI_LIGHTGRAY),
      .focused_value_foreground = EFI_WHITE,
      .value_background = Background(EFI_LIGHTGRAY),
      .value_foreground = EFI_BLUE,
      .prompt_background = Background(EFI_LIGHTGRAY),
      .focused_prompt_foreground = EFI_WHITE,
      .prompt_foreground = EFI_BLUE,
      .edit_background = Background(EFI_BLUE),
      .edit_foreground = EFI_WHITE,
      .popup_foreground = EFI_WHITE,
      .popup_background = Background(EFI_BLUE),
  };
}

ColorScheme HookGetColors() {
  ColorScheme colors;
  CallHookWithArgs(HOOK_GET_COLORS, GetColorScheme, colors);
  return colors;
}

}  // namespace orvo
