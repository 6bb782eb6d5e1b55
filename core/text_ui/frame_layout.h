// Where the frames of a text-mode page lie, on the small screen and on the large one.
#pragma once

#include <array>

#include "core/text_screen/text_drawing.h"

namespace orvo {

// In the order in which the frames are offered an action.
enum class FrameType : uint32_t { kMain, kTitle, kHelp, kKeyHelp, kMenuBar, kBottomLine };

struct FrameLayoutEntry {
  FrameType type;
  TextArea area;
  uint8_t foreground;
  uint8_t background;
};

// The columns that stay free left of a control, and between its prompt and its value.
inline constexpr size_t kFrameMargin = 2;
inline constexpr size_t kSecondMargin = 2;

struct FrameLayout {
  std::array<FrameLayoutEntry, 6> frames;  // In the order of drawing.
  size_t value_column;                     // Counted from a control's own column.
};

// Resets the console and takes the layout that suits its width. Until then it is the small one.
void SelectFrameLayout();

const FrameLayout& CurrentFrameLayout();

}  // namespace orvo
