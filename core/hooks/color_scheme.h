// The colours of the text-mode controls and dialogs, which a board may change through a hook.
#pragma once

#include <cstdint>

namespace orvo {

// Halves of text attributes: a foreground and a background are OR-ed together.
struct ColorScheme {
  uint8_t background = 0;
  uint8_t foreground = 0;
  uint8_t secondary_background = 0;
  uint8_t secondary_foreground = 0;
  uint8_t focused_value_background = 0;
  uint8_t focused_value_foreground = 0;
  uint8_t value_background = 0;
  uint8_t value_foreground = 0;
  uint8_t prompt_background = 0;
  uint8_t focused_prompt_foreground = 0;
  uint8_t prompt_foreground = 0;
  uint8_t edit_background = 0;
  uint8_t edit_foreground = 0;
  uint8_t popup_foreground = 0;
  uint8_t popup_background = 0;
};

// The default handler of HOOK_GET_COLORS.
void GetColorScheme(ColorScheme& colors);

ColorScheme HookGetColors();

}  // namespace orvo
