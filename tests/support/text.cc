/*
 * Writes UTF-16 units as UTF-8 and bytes as hex digits, one at a time and with no state kept
 * between calls.
 */
#include "tests/support/text.h"

namespace orvo::test {

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  const auto put = [&out](int byte) { out += static_cast<char>(byte); };
  for (const char16_t c : text) {
    if (c < 0x80) {
      put(c);
      continue;
    }
    if (c < 0x800) {
      // The shift binds tighter than the or: é, 0xE9, gives 0xC3 and then 0xA9.
      put(0xC0 | c >> 6);
    } else {
      put(0xE0 | c >> 12);
      put(0x80 | (c >> 6 & 0x3F));
    }
    put(0x80 | (c & 0x3F));
  }
  return out;
}

std::u16string ToHex(ByteView bytes) {
  constexpr std::u16string_view kDigits = u"0123456789abcdef";
  std::u16string hex;
  for (const uint8_t byte : bytes) hex += {kDigits[byte >> 4], kDigits[byte & 0xF]};
  return hex;
}

}  // namespace orvo::test
