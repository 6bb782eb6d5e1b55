#include "core/strings/text_tools.h"

#include "core/strings/characters.h"
#include "core/strings/format.h"

namespace orvo {
namespace {

template <typename Char>
PoolPtr<Char> Duplicate(std::basic_string_view<Char> text) {
  Buffer copy = Buffer::Allocate((text.size() + 1) * sizeof(Char));
  CopyBytes(copy.bytes(), ElementBytes(text));
  return PoolPtr<Char>(reinterpret_cast<Char*>(copy.Release()));
}

void WipeText(char16_t* text, size_t length) {
  WipeBytes({reinterpret_cast<uint8_t*>(text), length * sizeof(char16_t)});
}

}  // namespace

std::u16string AsciiToUnicodeString(std::string_view ascii) {
  std::u16string text;
  for (const char c : ascii) text += static_cast<uint8_t>(c);
  return text;
}

std::string UnicodeToAsciiString(std::u16string_view text) {
  std::string ascii;
  for (const char16_t c : text) ascii += static_cast<char>(c);
  return ascii;
}

PoolPtr<char16_t> DuplicateString(std::u16string_view text) { return Duplicate(text); }

PoolPtr<char> DuplicateAsciiString(std::string_view text) { return Duplicate(text); }

void ClearAndFreeString(std::u16string& text) {
  // Characters that were deleted may still lie beyond its end.
  text.resize(text.capacity());
  WipeText(text.data(), text.size());
  std::u16string().swap(text);
}

void ClearAndFreeString(PoolPtr<char16_t>& text) {
  WipeText(text.get(), ViewOf(text.get()).size());
  text.reset();
}

void AppendString(std::span<char16_t> field, std::u16string_view more) {
  const std::span<char16_t> room(std::find(field.begin(), field.end(), 0), field.end());
  if (!room.empty()) room[more.copy(room.data(), room.size() - 1)] = 0;
}

int CompareStringN(std::u16string_view first, std::u16string_view second, size_t count) {
  return first.substr(0, count).compare(second.substr(0, count));
}

std::optional<std::u16string_view> FindSubString(std::u16string_view text,
                                                 std::u16string_view pattern) {
  const size_t position = text.find(pattern);
  if (position == std::u16string_view::npos) return std::nullopt;
  return text.substr(position);
}

uint64_t StringToNumber(std::u16string_view text, NumberSyntax syntax) {
  const bool negative = syntax == NumberSyntax::kSignedDecimal && text.starts_with(u'-');
  if (negative) text.remove_prefix(1);
  const uint64_t base = syntax == NumberSyntax::kHexadecimal ? 16 : 10;
  uint64_t number = 0;
  for (const char16_t c : text) {
    const std::optional<uint8_t> digit = HexDigitValue(c);
    if (!digit || *digit >= base) break;
    number = number * base + *digit;
  }
  return negative ? -number : number;
}

std::u16string FormatTwoDigits(uint32_t number) { return FormatWideUnbounded(u"%02d", number); }

size_t ColorSequenceLength(std::u16string_view text) {
  if (!text.starts_with(u"\x1b[") && !text.starts_with(u"\\x1b[")) return 0;
  return std::min(text.find(u'm'), text.size() - 1) + 1;
}

std::u16string StripColorCodes(std::u16string_view text) {
  std::u16string plain;
  while (!text.empty()) {
    const size_t sequence = ColorSequenceLength(text);
    if (sequence == 0) plain += text.front();
    text.remove_prefix(std::max<size_t>(sequence, 1));
  }
  return plain;
}

}  // namespace orvo
