#include "toolkit/widgets/option_text.h"

#include "core/strings/characters.h"
#include "toolkit/theme.h"

namespace orvo {
namespace {

struct HexField {
  size_t start;
  size_t digits;
};

constexpr HexField kLength{4, 2};

constexpr std::u16string_view kColoredPrefix = u"[:C";
constexpr HexField kTextColor{7, 8};
constexpr HexField kBackground{16, 8};
constexpr size_t kColoredTextStart = 25;

constexpr std::u16string_view kStatusPrefix = u"[:";
constexpr size_t kStatusIndex = 2;  // Among the options.
constexpr size_t kStatusMode = 2;
constexpr size_t kStatusColor = 7;
constexpr size_t kStatusTextStart = 13;

// Anything but a digit or a capital counts as 0.
uint32_t Read(std::u16string_view text, HexField field) {
  uint32_t value = 0;
  for (const char16_t digit : text.substr(field.start, field.digits)) {
    value = value << 4 | (digit < u'a' ? HexDigitValue(digit).value_or(0) : 0);
  }
  return value;
}

bool HasStatusEntry(std::span<const OptionEntry> options) {
  if (options.size() != kStatusIndex + 1) return false;
  const std::u16string_view text = options[kStatusIndex].text;
  return text.size() >= kStatusTextStart && text.starts_with(kStatusPrefix) &&
         text[kStatusTextStart - 1] == u']';
}

}  // namespace

std::optional<ColoredOption> ParseColoredOption(std::u16string_view text) {
  if (text.size() < kColoredTextStart || !text.starts_with(kColoredPrefix)) return std::nullopt;
  return ColoredOption{text.substr(kColoredTextStart, Read(text, kLength)), Read(text, kTextColor),
                       Read(text, kBackground)};
}

size_t CountChoices(std::span<const OptionEntry> options) {
  return HasStatusEntry(options) ? kStatusIndex : options.size();
}

std::optional<ColoredOption> FindStatus(std::span<const OptionEntry> options) {
  if (!HasStatusEntry(options)) return std::nullopt;
  const std::u16string_view text = options[kStatusIndex].text;
  if (text[kStatusMode] == u'N') return std::nullopt;
  return ColoredOption{text.substr(kStatusTextStart, Read(text, kLength)),
                       text[kStatusColor] == u'R' ? theme::kAlert : theme::kText};
}

}  // namespace orvo
