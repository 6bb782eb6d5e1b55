// Conversions that let tests compare and print the firmware's texts and bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/uefi/bytes.h"

namespace orvo::test {

using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(ByteView bytes) { return {bytes.begin(), bytes.end()}; }

// With the terminator.
inline ByteView TerminatedBytes(const std::u16string& text) {
  return ElementBytes(std::u16string_view(text.c_str(), text.size() + 1));
}

std::string ToUtf8(std::u16string_view text);

// Two lower-case digits for each byte.
std::u16string ToHex(ByteView bytes);

}  // namespace orvo::test
