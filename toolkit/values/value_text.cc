#include "toolkit/values/value_text.h"

#include <algorithm>

namespace orvo {
namespace {

constexpr std::u16string_view kDigits = u"0123456789ABCDEF";
constexpr unsigned kDecimal = 10;
constexpr unsigned kHexadecimal = 16;

std::u16string Digits(uint64_t number, unsigned base, size_t least = 1) {
  std::u16string text;
  for (; number != 0 || text.size() < least; number /= base) text += kDigits[number % base];
  std::reverse(text.begin(), text.end());
  return text;
}

std::u16string TwoDigits(uint8_t number) { return Digits(number, kDecimal, 2); }

std::u16string DateText(const EFI_TIME& date) {
  return TwoDigits(date.Month) + u'/' + TwoDigits(date.Day) + u'/' + Digits(date.Year, kDecimal, 4);
}

std::optional<unsigned> DigitValue(char16_t c, unsigned base) {
  if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  const size_t value = kDigits.substr(0, base).find(c);
  if (value == std::u16string_view::npos) return std::nullopt;
  return static_cast<unsigned>(value);
}

uint64_t DecimalTextToValue(std::u16string_view text) {
  const auto skip = [&text](std::u16string_view characters) {
    text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
  };
  skip(u" \t\n\v\f\r");
  const bool negative = text.starts_with(u'-');
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);
  skip(u" \t");

  uint64_t magnitude = 0;
  for (const char16_t c : text) {
    const std::optional<unsigned> digit = DigitValue(c, kDecimal);
    if (!digit) break;
    const bool fits = magnitude <= (UINT64_MAX - *digit) / kDecimal;
    magnitude = fits ? magnitude * kDecimal + *digit : UINT64_MAX;
  }
  return negative ? 0 - magnitude : magnitude;
}

}  // namespace

std::optional<std::u16string> ValueToText(const DisplayValue& value, ValueKind kind,
                                          NumberDisplayFormat format) {
  if (IsNumberKind(kind)) return IntegerValueToText(value, kind, format);
  if (const auto text = value.text(); text && IsTextKind(kind)) return std::u16string(*text);
  if (const auto number = value.number(); number && kind == ValueKind::kBoolean) {
    return static_cast<uint8_t>(*number) != 0 ? u"1" : u"0";
  }
  if (const std::optional<EFI_TIME> time = value.time()) {
    if (kind == ValueKind::kDate) return DateText(*time);
    if (kind == ValueKind::kTime) return TimeValueToText(*time, /*short_form=*/false);
    if (kind == ValueKind::kShortTime) return TimeValueToText(*time, /*short_form=*/true);
  }
  return std::nullopt;
}

std::optional<std::u16string> IntegerValueToText(const DisplayValue& value, ValueKind kind,
                                                 NumberDisplayFormat format) {
  const std::optional<uint64_t> number = ReadIntegerValue(value, kind);
  if (!number) return std::nullopt;
  switch (format) {
    case NumberDisplayFormat::kSignedDecimal:
      return Int64ToDecimalText(static_cast<int64_t>(*number));
    case NumberDisplayFormat::kUnsignedDecimal:
      return Digits(*number, kDecimal);
    case NumberDisplayFormat::kHexadecimal:
      return Digits(*number, kHexadecimal);
  }
  return u"";
}

std::u16string TimeValueToText(const EFI_TIME& time, bool short_form) {
  const std::u16string text = TwoDigits(time.Hour) + u':' + TwoDigits(time.Minute);
  return short_form ? text : text + u':' + TwoDigits(time.Second);
}

std::u16string Int64ToDecimalText(int64_t number) {
  const auto bits = static_cast<uint64_t>(number);
  return number < 0 ? u'-' + Digits(0 - bits, kDecimal) : Digits(bits, kDecimal);
}

DisplayValue TextToValue(std::u16string_view text, ValueKind kind, NumberDisplayFormat format) {
  if (IsTextKind(kind) && kind != ValueKind::kDisplayString) return text;
  if (!IsNumberKind(kind)) return {};
  if (format != NumberDisplayFormat::kHexadecimal) return DecimalTextToValue(text);
  const std::optional<uint64_t> number = HexTextToValue(text);
  return number ? DisplayValue(*number) : DisplayValue();
}

std::optional<uint64_t> HexTextToValue(std::u16string_view text) {
  uint64_t number = 0;
  for (const char16_t c : text) {
    const std::optional<unsigned> digit = DigitValue(c, kHexadecimal);
    if (!digit) return std::nullopt;
    number = number * kHexadecimal + *digit;
  }
  return number;
}

uint16_t CountValueDigits(const DisplayValue& value, NumberDisplayFormat format, ValueKind kind) {
  const std::u16string text = IntegerValueToText(value, kind, format).value_or(u"");
  return text == u"0" ? 0 : static_cast<uint16_t>(text.size());
}

}  // namespace orvo
