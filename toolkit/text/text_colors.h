// The colours that sequences such as ESC "[;31;m" give to the text after them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/base/color.h"

namespace orvo {

// By the sequence's second number; black for a number that has no colour.
Color TextColorTable(uint32_t code);

struct ColorChange {
  size_t index;  // In the displayed text.
  Color color;

  friend bool operator==(const ColorChange&, const ColorChange&) = default;
};

struct ColoredText {
  std::u16string displayed;  // As `StripColorCodes` gives it.
  std::vector<ColorChange> changes;

  friend bool operator==(const ColoredText&, const ColoredText&) = default;
};

ColoredText ParseColorSequences(std::u16string_view text);

}  // namespace orvo
