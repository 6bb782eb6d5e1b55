#include "netupdate/ascii.h"

#include "core/strings/characters.h"

namespace orvo {

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhiteSpace) + 1 - first);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](uint8_t x, uint8_t y) { return ToLower(x) == ToLower(y); });
}

bool TakePrefix(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

std::string_view TakeUntil(std::string_view& text, char separator) {
  const std::string_view taken = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(taken.size() + 1, text.size()));
  return taken;
}

std::optional<uint64_t> TakeDecimal(std::string_view& text) {
  std::optional<uint64_t> number;
  for (; !text.empty() && IsDigit(text.front()); text.remove_prefix(1)) {
    const uint64_t so_far = number.value_or(0);
    const uint64_t digit = text.front() - '0';
    number = so_far > (UINT64_MAX - digit) / 10 ? UINT64_MAX : so_far * 10 + digit;
  }
  return number;
}

std::string HexText(ByteView bytes) {
  std::string text;
  for (const uint8_t byte : bytes) {
    if (byte > 0xF) text += static_cast<char>(HexDigit(byte >> 4));
    text += static_cast<char>(HexDigit(byte));
    text += ' ';
  }
  return text;
}

}  // namespace orvo
