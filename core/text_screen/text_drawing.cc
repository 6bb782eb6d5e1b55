#include "core/text_screen/text_drawing.h"

#include <algorithm>
#include <span>

#include "core/text_screen/color_sequence.h"
#include "core/text_screen/text_layout.h"

namespace orvo {
namespace {

constexpr char16_t kNarrowMarker = 0xFFF0;
constexpr char16_t kWideMarker = 0xFFF1;

// From the position to the end of the screen.
std::span<TextCell> CellsFrom(size_t column, size_t row) {
  const TextGeometry screen = ScreenGeometry();
  if (row >= screen.rows) return {};
  return Clip(Clip(std::span<TextCell>(ActiveScreenCells()), 0, screen.cells())
                  .subspan(row * screen.columns),
              column);
}

void WriteFrameRow(TextArea area, size_t row, char16_t left, char16_t right) {
  const size_t inside = std::clamp<size_t>(area.width, 2, ScreenGeometry().cells() + 2) - 2;
  WriteTextAt(area.column, row, left + std::u16string(inside, u'─') + right, kKeepAttribute);
}

}  // namespace

void WriteTextAt(size_t column, size_t row, std::u16string_view text, uint8_t attribute) {
  const std::span<TextCell> cells = CellsFrom(column, row);
  const size_t width = TextCells(text);
  if (width == 0) return;
  if (attribute != kKeepAttribute) {
    for (TextCell& cell : Clip(cells, 0, width)) cell.attribute = attribute;
  }

  uint8_t current = attribute;
  for (size_t at = 0; at < cells.size() && !text.empty();) {
    if (const std::optional<ColorSequence> sequence = ParseColorEscape(text)) {
      current = sequence->AppliedTo(attribute);
      text.remove_prefix(sequence->length);
      continue;
    }
    const char16_t character = text.front();
    text.remove_prefix(1);
    if (character == kNarrowMarker || character == kWideMarker) continue;
    cells[at].character = character;
    if (current != kKeepAttribute) cells[at].attribute = current;
    at += CellsOf(character);
  }
}

void WriteTextAligned(size_t start, size_t end, size_t row, TextAlignment alignment,
                      std::u16string_view text, uint8_t attribute) {
  const size_t room = end > start ? end - start : 0;
  const size_t spare = room - std::min(TextCells(text), room);
  if (alignment == TextAlignment::kRight) {
    start += spare;
  } else if (alignment == TextAlignment::kCenter) {
    start += spare / 2;
    if (spare == 0) text = text.substr(0, room);
  }
  WriteTextAt(start, row, text, attribute);
}

void WriteTextBlock(TextArea area, std::u16string_view text, uint8_t attribute) {
  const std::vector<std::u16string> lines = WrapTextToWidth(text, area.width);
  size_t next = 0;
  for (size_t i = 0; i < area.height && next < lines.size(); ++i) {
    WriteTextAt(area.column, area.row + i, lines[next++], attribute);
    // Two line ends in a row count as one.
    if (next < lines.size() && lines[next].empty()) ++next;
  }
}

void SetTextCell(char16_t character, size_t cell) {
  if (cell < ScreenGeometry().cells()) ActiveScreenCells()[cell] = {character, EFI_WHITE};
}

void FillTextArea(TextArea area, uint8_t attribute) {
  const auto [columns, rows] = ScreenGeometry();
  if (area.column >= columns || area.row >= rows) return;
  const size_t width = std::min(area.width, columns - 1 - area.column);
  const size_t height = std::min(area.height, rows - 1 - area.row);

  ScreenCells& cells = ActiveScreenCells();
  for (size_t row = area.row; row < area.row + height; ++row) {
    const size_t first = row * columns + area.column;
    // The area would cover the right half of this character.
    if (area.column > 0 && IsWideChar(ConsoleMirror()[first - 1].character)) {
      cells[first - 1].character = u' ';
    }
    std::fill_n(&cells[first], width, TextCell{u' ', attribute});
  }
}

void DrawFrame(TextArea area) {
  if (area.height == 0) return;
  WriteFrameRow(area, area.row, u'┌', u'┐');
  for (size_t i = 1; i < std::min(area.height - 1, ScreenGeometry().rows); ++i) {
    WriteTextAt(area.column, area.row + i, u"│", kKeepAttribute);
    WriteTextAt(area.column + area.width - 1, area.row + i, u"│", kKeepAttribute);
  }
  WriteFrameRow(area, area.row + area.height - 1, u'└', u'┘');
}

void DrawBox(TextArea area, uint8_t attribute, BoxLook look) {
  if (look.shadow) {
    FillTextArea({area.column + kShadowColumns, area.row + kShadowRows, area.width, area.height},
                 EFI_BLACK);
  }
  FillTextArea(area, attribute);
  if (look.frame && area.width != 0) DrawFrame(area);
}

}  // namespace orvo
