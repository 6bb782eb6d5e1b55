// Colour sequences in texts: ESC [ intensity ; foreground ; background m.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvo {

inline constexpr std::u16string_view kColorSequenceStart = u"\x1B[";

struct ColorSequence {
  size_t length = 0;  // From the ESC through the "m".
  std::optional<uint8_t> intensity;
  std::optional<uint8_t> foreground;  // 30 to 37; any other code is black.
  std::optional<uint8_t> background;  // 40 to 47, likewise.

  // The text attribute with the parts replaced that the sequence gives.
  uint8_t AppliedTo(uint8_t attribute) const;
};

// The sequence with which the text starts, if it starts with a complete one.
std::optional<ColorSequence> ParseColorEscape(std::u16string_view text);

// Leaves the last sequence of the text in `carried`: nothing if that one is too long or not closed,
// and what was there before if the text has none.
void ExtractColorSequence(std::u16string_view text, std::u16string& carried);

}  // namespace orvo
