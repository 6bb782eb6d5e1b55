#include "core/text_ui/text_fitting.h"

#include "core/text_screen/text_layout.h"

namespace orvo {

std::u16string_view CutToColumns(std::u16string_view text, size_t columns) {
  return text.substr(0, CountCharsInWidth(text, columns));
}

std::u16string Abbreviate(std::u16string_view text, size_t columns) {
  if (TextCells(text) <= columns) return std::u16string(text);
  return std::u16string(CutToColumns(text, LessBy(columns, kEllipsis.size())))
      .append(kEllipsis.substr(0, columns));
}

std::vector<std::u16string_view> LinesOf(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  while (!text.empty()) lines.push_back(TakeLine(text).text);
  return lines;
}

size_t WidestLineColumns(std::u16string_view text) {
  size_t widest = 0;
  while (!text.empty()) widest = std::max(widest, TextCells(TakeLine(text).text));
  return widest;
}

}  // namespace orvo
