#include "core/strings/config_hex.h"

#include "core/strings/characters.h"
#include "core/strings/text_tools.h"
#include "platform/uefi/byte_reader.h"

namespace orvo {
namespace {

constexpr size_t kDigitsPerByte = 2;
constexpr size_t kDigitsPerCharacter = 4;

void AppendDigits(std::u16string& text, uint16_t value, size_t digits) {
  while (digits-- > 0) text += HexDigit(value >> (4 * digits));
}

std::u16string InUpperCase(std::u16string text) {
  for (char16_t& c : text) c = ToUpper(c);
  return text;
}

uint64_t ValueOf(std::u16string_view digits) {
  return StringToNumber(digits, NumberSyntax::kHexadecimal);
}

}  // namespace

std::u16string_view LeadingHexDigits(std::u16string_view text) {
  size_t count = 0;
  while (count < text.size() && HexDigitValue(text[count])) ++count;
  return text.substr(0, count);
}

std::vector<uint8_t> HexStringToBuffer(std::u16string_view text) {
  std::vector<uint8_t> number;
  for (std::u16string_view digits = LeadingHexDigits(text); !digits.empty();) {
    const size_t count = std::min(digits.size(), kDigitsPerByte);
    number.push_back(static_cast<uint8_t>(ValueOf(digits.substr(digits.size() - count))));
    digits.remove_suffix(count);
  }
  return number;
}

std::u16string BufferToHexString(ByteView number) {
  std::u16string text;
  for (size_t i = number.size(); i-- > 0;) AppendDigits(text, number[i], kDigitsPerByte);
  return InUpperCase(std::move(text));
}

std::u16string HexToUnicodeString(std::u16string_view text) {
  std::u16string decoded;
  for (std::u16string_view digits = LeadingHexDigits(text); digits.size() >= kDigitsPerCharacter;
       digits.remove_prefix(kDigitsPerCharacter)) {
    decoded += static_cast<char16_t>(ValueOf(digits.substr(0, kDigitsPerCharacter)));
  }
  return decoded;
}

std::u16string UnicodeToConfigHex(std::u16string_view text) {
  std::u16string digits;
  for (const char16_t c : text) AppendDigits(digits, c, kDigitsPerCharacter);
  return digits;
}

std::u16string BufferToConfigHex(ByteView bytes) {
  std::u16string digits;
  for (const uint8_t byte : bytes) AppendDigits(digits, byte, kDigitsPerByte);
  return digits;
}

std::u16string ConfigValueToHexString(ByteView value) {
  if (value.size() <= sizeof(uint64_t)) return BufferToHexString(value);
  return InUpperCase(UnicodeToConfigHex(TextInField<char16_t>(value)));
}

}  // namespace orvo
