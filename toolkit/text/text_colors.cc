/*
 * Splits a text into what is displayed and the colour changes, each tied to the length displayed
 * before it, so their indexes never decrease; `TextBox::DrawLine` needs that order.
 */
#include "toolkit/text/text_colors.h"

#include <array>
#include <optional>

#include "core/strings/text_tools.h"

namespace orvo {
namespace {

constexpr uint32_t kFirstColorCode = 30;
constexpr std::array<Color, 16> kColors = {
    0xFF000000, 0xFFFF0037, 0xFF178918, 0xFFFFF100, 0xFF5BEBE5, 0xFFF421CC, 0xFF08E0E0, 0xFF9E9E9E,
    0xFF101010, 0xFF1010FF, 0xFF10FF10, 0xFF10FFFF, 0xFFFF1010, 0xFFFF10F0, 0xFFFFFF10, 0xFFFFFFFF,
};

// Nothing when the sequence has fewer than two semicolons.
std::optional<Color> ColorOf(std::u16string_view sequence) {
  const size_t first = sequence.find(u';');
  // Equal for one semicolon, and for none, when both searches find nothing.
  if (first == sequence.rfind(u';')) return std::nullopt;
  const uint64_t code = StringToNumber(sequence.substr(first + 1), NumberSyntax::kDecimal);
  // Capped before it is narrowed, or 4294967327 would wrap round to 31.
  return TextColorTable(static_cast<uint32_t>(std::min<uint64_t>(code, UINT32_MAX)));
}

}  // namespace

Color TextColorTable(uint32_t code) {
  // A code below 30 wraps to a huge index and so gets entry 0, as does one above 45.
  const uint32_t index = code - kFirstColorCode;
  return kColors[index < kColors.size() ? index : 0];
}

ColoredText ParseColorSequences(std::u16string_view text) {
  ColoredText result;
  result.displayed.reserve(text.size());
  while (!text.empty()) {
    const size_t length = ColorSequenceLength(text);
    if (length == 0) {
      result.displayed += text.front();
    } else if (const std::optional<Color> color = ColorOf(text.substr(0, length))) {
      result.changes.push_back({result.displayed.size(), *color});
    }
    // A sequence without a colour is dropped from the displayed text too.
    text.remove_prefix(std::max<size_t>(length, 1));
  }
  return result;
}

}  // namespace orvo
