// Classes of ASCII characters, which 8-bit characters share with UTF-16.
#pragma once

#include <cstdint>
#include <optional>

namespace orvo {

constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
constexpr bool IsUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
constexpr bool IsLower(char16_t c) { return c >= u'a' && c <= u'z'; }
constexpr bool IsLetter(char16_t c) { return IsUpper(c) || IsLower(c); }
constexpr bool IsPrintable(char16_t c) { return c >= u' ' && c <= u'~'; }

constexpr char16_t ToUpper(char16_t c) { return IsLower(c) ? c - u'a' + u'A' : c; }
constexpr char16_t ToLower(char16_t c) { return IsUpper(c) ? c - u'A' + u'a' : c; }

constexpr std::optional<uint8_t> HexDigitValue(char16_t c) {
  if (IsDigit(c)) return c - u'0';
  const char16_t lower = ToLower(c);
  if (lower >= u'a' && lower <= u'f') return lower - u'a' + 10;
  return std::nullopt;
}

// Of the low four bits, in lower case.
constexpr char16_t HexDigit(uint64_t value) { return u"0123456789abcdef"[value & 0xF]; }

}  // namespace orvo
