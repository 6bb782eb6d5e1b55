// The UTF-16 formatter that builds every text the user sees.
//
//   %s UTF-16 text   %S %a 8-bit text   %c character   %g %G GUID   %r status
//   %d %i decimal    %x %X hexadecimal  %p 64 bits in hexadecimal
//
// Numbers have 32 bits unless an "l" precedes the directive, and take a width of digits or "*",
// padded with zeros after a "0". Formats come from translations, so arguments carry their types: a
// directive whose argument is missing or of another kind prints nothing.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/uefi/types.h"

namespace orvo {

struct FormatArgument {
  template <typename Number>
  requires std::is_integral_v<Number> || std::is_enum_v<Number>
  explicit FormatArgument(Number number) : value(static_cast<uint64_t>(number)) {}
  explicit FormatArgument(std::u16string_view text) : value(text) {}
  explicit FormatArgument(std::string_view text) : value(text) {}
  explicit FormatArgument(const EFI_GUID& guid) : value(guid) {}

  std::variant<uint64_t, std::u16string_view, std::string_view, EFI_GUID> value;
};

using FormatArguments = std::span<const FormatArgument>;

// Writes as much as fits with a terminator, and returns the count of characters before that.
size_t FormatWideV(std::span<char16_t> buffer, std::u16string_view format, FormatArguments args);

std::u16string FormatWideV(std::u16string_view format, FormatArguments args);

template <typename... Args>
size_t FormatWide(std::span<char16_t> buffer, std::u16string_view format, const Args&... args) {
  const std::array<FormatArgument, sizeof...(Args)> list = {FormatArgument(args)...};
  return FormatWideV(buffer, format, list);
}

template <typename... Args>
std::u16string FormatWideUnbounded(std::u16string_view format, const Args&... args) {
  const std::array<FormatArgument, sizeof...(Args)> list = {FormatArgument(args)...};
  return FormatWideV(format, list);
}

}  // namespace orvo
