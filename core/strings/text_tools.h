// Small operations on UTF-16 and 8-bit texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uefi/pool.h"

namespace orvo {

// Each byte widened, and each character cut to its low byte.
std::u16string AsciiToUnicodeString(std::string_view ascii);
std::string UnicodeToAsciiString(std::u16string_view text);

// Another driver's text, which may be null.
inline std::u16string_view ViewOf(const char16_t* text) { return text != nullptr ? text : u""; }

// Terminated copies in the pool, to hand to another driver. Null when the pool is empty.
PoolPtr<char16_t> DuplicateString(std::u16string_view text);
PoolPtr<char> DuplicateAsciiString(std::string_view text);

// For a text that held a password.
void ClearAndFreeString(std::u16string& text);
void ClearAndFreeString(PoolPtr<char16_t>& text);

// Appends to the terminated text in a fixed field, as much as fits with the terminator.
void AppendString(std::span<char16_t> field, std::u16string_view more);

// Below, at or above zero as the first `count` characters sort.
int CompareStringN(std::u16string_view first, std::u16string_view second, size_t count);

// The text from the first occurrence of the pattern on.
std::optional<std::u16string_view> FindSubString(std::u16string_view text,
                                                 std::u16string_view pattern);

inline std::u16string_view TrimLeadingBlanks(std::u16string_view text) {
  return text.substr(std::min(text.find_first_not_of(u' '), text.size()));
}

// The items between separators, without the empty ones.
template <typename Char>
std::vector<std::basic_string_view<Char>> SplitList(std::basic_string_view<Char> list,
                                                    Char separator) {
  std::vector<std::basic_string_view<Char>> items;
  while (!list.empty()) {
    const std::basic_string_view<Char> item = list.substr(0, list.find(separator));
    if (!item.empty()) items.push_back(item);
    list.remove_prefix(std::min(item.size() + 1, list.size()));
  }
  return items;
}

enum class NumberSyntax { kDecimal, kHexadecimal, kSignedDecimal };

// Reads digits up to the first other character. Too many of them wrap around.
uint64_t StringToNumber(std::u16string_view text, NumberSyntax syntax);

// At least two digits: "07".
std::u16string FormatTwoDigits(uint32_t number);

// The text without its colour sequences, which run from ESC "[" through the next "m". The escape
// may also be spelt out as a backslash and "x1b".
std::u16string StripColorCodes(std::u16string_view text);

// Of the colour sequence that the text starts with; 0 when there is none.
size_t ColorSequenceLength(std::u16string_view text);

}  // namespace orvo
