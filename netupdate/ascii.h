// Picks apart the 8-bit texts that servers send. Each Take function shortens the text by what it
// has read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/uefi/bytes.h"

namespace orvo {

inline constexpr std::string_view kWhiteSpace = " \t\r\n";

inline std::string_view AsText(ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string_view Trimmed(std::string_view text);
bool EqualIgnoringCase(std::string_view a, std::string_view b);

bool TakePrefix(std::string_view& text, std::string_view prefix);

// What stands before the separator, or everything when there is none.
std::string_view TakeUntil(std::string_view& text, char separator);

// Nothing without a digit. Too large a number gives the largest.
std::optional<uint64_t> TakeDecimal(std::string_view& text);

// For the log: "a 1b 0 ".
std::string HexText(ByteView bytes);

}  // namespace orvo
