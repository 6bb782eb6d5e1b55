#include "forms/questions/string_columns.h"

#include <algorithm>

#include "core/strings/glyphs.h"
#include "core/strings/hii_strings.h"

namespace orvo {

size_t StringColumns(EFI_HII_HANDLE package, EFI_STRING_ID id) {
  return id != kNoString ? TextCells(TextOf(package, id)) : 0;
}

size_t WidestLineColumns(EFI_HII_HANDLE package, EFI_STRING_ID id) {
  constexpr std::u16string_view kLineEnd = u"\r\n";
  if (id == kNoString) return 0;
  const std::u16string text = TextOf(package, id);
  size_t widest = 0;
  for (std::u16string_view rest = text; !rest.empty();) {
    const std::u16string_view line = rest.substr(0, rest.find(kLineEnd));
    widest = std::max(widest, TextCells(line));
    rest.remove_prefix(std::min(line.size() + kLineEnd.size(), rest.size()));
  }
  return widest;
}

}  // namespace orvo
