#include "core/text_screen/color_sequence.h"

#include <algorithm>
#include <array>

namespace orvo {
namespace {

constexpr char16_t kSequenceEnd = u'm';
constexpr size_t kLongestParameters = 8;
constexpr size_t kLongestCarriedSequence = 12;

constexpr uint8_t kForegroundBits = 0x0F;
constexpr uint8_t kBackgroundBits = 0xF0;
constexpr uint8_t kBrightBit = 0x08;

// In the order of the console's colour numbers.
using ColorCodes = std::array<uint8_t, 8>;
constexpr ColorCodes kForegroundCodes = {30, 34, 32, 36, 31, 35, 33, 37};
constexpr ColorCodes kBackgroundCodes = {40, 44, 42, 46, 41, 45, 43, 47};

uint8_t ColorNumber(const ColorCodes& codes, uint8_t code) {
  const auto found = std::ranges::find(codes, code);
  return found == codes.end() ? 0 : static_cast<uint8_t>(found - codes.begin());
}

}  // namespace

uint8_t ColorSequence::AppliedTo(uint8_t attribute) const {
  const auto replace = [&attribute](uint8_t bits, int value) {
    attribute = static_cast<uint8_t>((attribute & ~bits) | (value & bits));
  };
  if (background) replace(kBackgroundBits, ColorNumber(kBackgroundCodes, *background) << 4);
  if (foreground) replace(kForegroundBits, ColorNumber(kForegroundCodes, *foreground));
  if (intensity) replace(kBrightBit, *intensity << 3);
  return attribute;
}

std::optional<ColorSequence> ParseColorEscape(std::u16string_view text) {
  if (!text.starts_with(kColorSequenceStart)) return std::nullopt;
  const std::u16string_view reach = text.substr(kColorSequenceStart.size(), kLongestParameters + 1);
  const size_t end = reach.find(kSequenceEnd);
  if (end == reach.npos) return std::nullopt;

  ColorSequence sequence;
  sequence.length = kColorSequenceStart.size() + end + 1;
  std::optional<uint8_t> number;
  size_t separators = 0;
  for (const char16_t character : reach.substr(0, end)) {
    if (character != u';') {
      number = static_cast<uint8_t>(number.value_or(0) * 10 + (character - u'0'));
      continue;
    }
    if (separators == 0) sequence.intensity = number;
    if (separators == 1) sequence.foreground = number;
    ++separators;
    number.reset();
  }
  sequence.background = number;
  return sequence;
}

void ExtractColorSequence(std::u16string_view text, std::u16string& carried) {
  const size_t start = text.rfind(kColorSequenceStart);
  if (start == text.npos) return;
  const std::u16string_view reach = text.substr(start, kLongestCarriedSequence);
  const size_t end = reach.find(kSequenceEnd);
  carried = end == reach.npos ? std::u16string_view() : reach.substr(0, end + 1);
}

}  // namespace orvo
