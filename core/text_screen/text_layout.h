// Measures texts in the cells of the text screen, and breaks them into lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/strings/glyphs.h"

namespace orvo {

bool IsWideChar(char16_t character);
inline size_t CellsOf(char16_t character) { return IsWideChar(character) ? 2 : 1; }

// How many characters from the start of the text fit into so many cells.
size_t CountCharsInWidth(std::u16string_view text, size_t cells);

// Breaks at CR, LF and CR LF, and where a line would grow too wide: at its last space, if it has
// one. A colour that one line sets is set again on the next. An empty text is one empty line.
std::vector<std::u16string> WrapTextToWidth(std::u16string_view text, size_t width);

enum class LineEnd { kEndOfText, kNewLine, kCarriageReturn };

struct TextLine {
  std::u16string_view text;
  LineEnd end;
};

// Removes the first line and its terminator from the text.
TextLine TakeLine(std::u16string_view& text);

}  // namespace orvo
