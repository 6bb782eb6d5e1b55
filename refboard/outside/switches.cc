#include "refboard/outside/switches.h"

#include <charconv>

namespace orvo::refboard {

std::string SwitchText(std::string_view name) {
  const Buffer value = SwitchBytes(name);
  return {value.view().begin(), value.view().end()};
}

std::optional<uint64_t> SwitchNumber(std::string_view name) {
  return ParseNumber(SwitchText(name));
}

bool SwitchIsOn(std::string_view name, bool when_unset) {
  const std::string text = SwitchText(name);
  return text.empty() ? when_unset : text != "off";
}

std::optional<uint64_t> ParseNumber(std::string_view text) {
  const bool hexadecimal = text.starts_with("0x");
  if (hexadecimal) text.remove_prefix(2);
  uint64_t number = 0;
  const auto [end, error] =
      std::from_chars(text.begin(), text.end(), number, hexadecimal ? 16 : 10);
  if (error != std::errc() || end != text.end()) return std::nullopt;
  return number;
}

}  // namespace orvo::refboard
