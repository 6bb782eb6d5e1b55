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

// The text of the entry that may be a status, read only for a list of the right length.
template <typename TextAt>
std::optional<std::u16string_view> StatusEntry(size_t count, const TextAt& text_at) {
  if (count != kStatusIndex + 1) return std::nullopt;
  const std::u16string_view text = text_at(kStatusIndex);
  const bool is_status = text.size() >= kStatusTextStart && text.starts_with(kStatusPrefix) &&
                         text[kStatusTextStart - 1] == u']';
  return is_status ? std::optional(text) : std::nullopt;
}

std::optional<std::u16string_view> StatusEntry(std::span<const OptionEntry> options) {
  return StatusEntry(options.size(), [options](size_t index) -> std::u16string_view {
    return options[index].text;
  });
}

std::optional<std::u16string_view> StatusEntry(const OptionList& options) {
  return StatusEntry(options.size(), [&options](size_t index) -> std::u16string_view {
    return options.TextAt(index);
  });
}

std::optional<ColoredOption> StatusShown(std::optional<std::u16string_view> status) {
  if (!status || (*status)[kStatusMode] == u'N') return std::nullopt;
  const std::u16string_view text = *status;
  return ColoredOption{text.substr(kStatusTextStart, Read(text, kLength)),
                       text[kStatusColor] == u'R' ? theme::kAlert : theme::kText};
}

}  // namespace

std::optional<ColoredOption> ParseColoredOption(std::u16string_view text) {
  if (text.size() < kColoredTextStart || !text.starts_with(kColoredPrefix)) return std::nullopt;
  return ColoredOption{text.substr(kColoredTextStart, Read(text, kLength)), Read(text, kTextColor),
                       Read(text, kBackground)};
}

size_t CountChoices(std::span<const OptionEntry> options) {
  return StatusEntry(options) ? kStatusIndex : options.size();
}

size_t CountChoices(const OptionList& options) {
  return StatusEntry(options) ? kStatusIndex : options.size();
}

std::optional<ColoredOption> FindStatus(std::span<const OptionEntry> options) {
  return StatusShown(StatusEntry(options));
}

std::optional<ColoredOption> FindStatus(const OptionList& options) {
  return StatusShown(StatusEntry(options));
}

}  // namespace orvo
