#include "core/strings/format.h"

namespace orvo {

size_t FormatWideV(std::span<char16_t> buffer, std::u16string_view format, FormatArguments args) {
  if (buffer.empty()) return 0;
  const size_t count = FormatInto(buffer.first(buffer.size() - 1), format, args);
  buffer[count] = 0;
  return count;
}

std::u16string FormatWideV(std::u16string_view format, FormatArguments args) {
  constexpr size_t kUsualGrowth = 64;
  for (std::u16string text(format.size() + kUsualGrowth, 0);; text.resize(2 * text.size())) {
    if (const size_t count = FormatInto(text, format, args); count < text.size()) {
      text.resize(count);
      return text;
    }
  }
}

}  // namespace orvo
