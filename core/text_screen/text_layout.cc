#include "core/text_screen/text_layout.h"

#include <algorithm>

#include "core/text_screen/color_sequence.h"

namespace orvo {
namespace {

// Removes from the paragraph as much as fits on one line, but no less than one character.
std::u16string_view TakeFittingWords(std::u16string_view& paragraph, size_t width) {
  const size_t fitting = std::max<size_t>(CountCharsInWidth(paragraph, width), 1);
  std::u16string_view line = paragraph.substr(0, fitting);
  size_t taken = line.size();
  if (taken < paragraph.size()) {
    if (const size_t space = line.rfind(u' '); space != line.npos && space > 0) {
      line = line.substr(0, space);
      taken = space + 1;
    }
  }
  paragraph.remove_prefix(taken);
  return line;
}

}  // namespace

bool IsWideChar(char16_t character) { return TextCells(std::u16string_view(&character, 1)) == 2; }

size_t CountCharsInWidth(std::u16string_view text, size_t cells) {
  size_t used = 0;
  for (size_t count = 0; count < text.size(); ++count) {
    used += TextCells(text.substr(count, 1));
    if (used > cells) return count;
  }
  return text.size();
}

std::vector<std::u16string> WrapTextToWidth(std::u16string_view text, size_t width) {
  std::vector<std::u16string> lines;
  std::u16string color;
  do {
    std::u16string_view paragraph = TakeLine(text).text;
    do {
      const std::u16string_view line = TakeFittingWords(paragraph, width);
      lines.push_back(line.starts_with(kColorSequenceStart) ? u"" : color);
      lines.back() += line;
      ExtractColorSequence(line, color);
    } while (!paragraph.empty());
  } while (!text.empty());
  return lines;
}

TextLine TakeLine(std::u16string_view& text) {
  const std::u16string_view line = text.substr(0, text.find_first_of(u"\r\n"));
  text.remove_prefix(line.size());
  if (text.empty()) return {line, LineEnd::kEndOfText};
  if (text.starts_with(u"\r\n")) text.remove_prefix(1);
  const LineEnd end = text.front() == u'\n' ? LineEnd::kNewLine : LineEnd::kCarriageReturn;
  text.remove_prefix(1);
  return {line, end};
}

}  // namespace orvo
