// The UTF-16 formatter that builds every text the user sees. platform/runtime/format.h lists the
// directives.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/format.h"

namespace orvo {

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
