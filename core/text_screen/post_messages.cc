#include "core/text_screen/post_messages.h"

#include <algorithm>
#include <span>

#include "core/text_screen/text_drawing.h"
#include "core/text_screen/text_layout.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

// Where the area ends on a screen that is large enough.
constexpr TextGeometry kAreaLimit{80, 25};

struct MessageArea {
  size_t top_row = 0;
  MessageCursor cursor;
  bool shown = false;
};

ModuleState<MessageArea> g_area;

size_t BottomRow() { return std::min(kAreaLimit.rows, ScreenGeometry().rows) - 1; }
size_t RightLimit() { return std::min(kAreaLimit.columns, ScreenGeometry().columns); }

// The cells of the rows from `first` up to `end`, as far as the screen has them.
std::span<TextCell> Rows(size_t first, size_t end) {
  const auto [columns, rows] = ScreenGeometry();
  end = std::min(end, rows);
  first = std::min(first, end);
  return std::span(ActiveScreenCells()).subspan(first * columns, (end - first) * columns);
}

void BlankCharacters(std::span<TextCell> cells) {
  for (TextCell& cell : cells) cell.character = u' ';
}

void KeepCursorInArea() {
  if (g_area->cursor.row <= BottomRow()) return;
  ScrollPostMessages();
  g_area->cursor.row = BottomRow();
}

// Writes a text without line ends at the cursor, on as many rows as it takes.
void WriteLine(std::u16string_view line, MessagePlacement placement) {
  MessageCursor& cursor = g_area->cursor;
  const auto [columns, rows] = ScreenGeometry();
  const size_t limit = placement == MessagePlacement::kOwnLine ? RightLimit() : columns;
  while (true) {
    if (cursor.row >= rows) {
      ScrollPostMessages();
      cursor.row = rows - 1;
    }
    size_t count = CountCharsInWidth(line, limit - std::min(cursor.column, limit));
    if (cursor.column == 0) count = std::max<size_t>(count, 1);
    const std::u16string_view piece = line.substr(0, count);
    WriteTextAt(cursor.column, cursor.row, piece, cursor.attribute);
    cursor.column += TextCells(piece);
    line.remove_prefix(piece.size());
    if (line.empty()) return;
    cursor.column = 0;
    ++cursor.row;
  }
}

void MoveAreaDown(size_t top_row) {
  MessageArea& area = *g_area;
  const size_t written = std::min(area.cursor.row, ScreenGeometry().rows);
  const size_t kept = std::min(written, BottomRow() + 1 - top_row);
  const std::span<TextCell> from = Rows(written - kept, written);
  const std::span<TextCell> to = Rows(top_row, top_row + kept);
  if (to.data() > from.data()) std::ranges::copy_backward(from, to.end());
  if (to.data() < from.data()) std::ranges::copy(from, to.begin());
  std::ranges::fill(Rows(0, top_row), kBlankCell);
  std::ranges::fill(Rows(top_row + kept, written), kBlankCell);
  area.top_row = top_row;
  area.cursor.row = top_row + kept;
}

}  // namespace

MessageCursor& PostMessageCursor() { return g_area->cursor; }

void ResetPostMessageArea() { *g_area = {}; }

void WritePostMessage(std::u16string_view text, MessagePlacement placement) {
  MessageCursor& cursor = g_area->cursor;
  if (placement == MessagePlacement::kOwnLine && cursor.row > BottomRow()) {
    KeepCursorInArea();
    cursor.column = 0;
  }
  const size_t first_row = std::min(g_area->top_row, cursor.row);

  while (true) {
    const TextLine line = TakeLine(text);
    WriteLine(line.text, placement);
    if (line.end == LineEnd::kEndOfText) break;
    cursor.column = 0;
    if (line.end == LineEnd::kNewLine) ++cursor.row;
  }
  if (g_area->shown) FlushTextRows(first_row, cursor.row);

  if (placement == MessagePlacement::kOwnLine) {
    cursor.column = 0;
    ++cursor.row;
  } else {
    KeepCursorInArea();
  }
}

void ScrollPostMessages() {
  const size_t bottom = BottomRow();
  if (g_area->top_row >= bottom) return;
  const auto row = [](size_t number) { return Rows(number, number + 1).first(RightLimit()); };
  for (size_t number = g_area->top_row; number < bottom; ++number) {
    std::ranges::copy(row(number + 1), row(number).begin());
  }
  BlankCharacters(row(bottom));
}

void ShowPostMessageArea(size_t top_row) {
  MessageArea& area = *g_area;
  if (!area.shown) MoveAreaDown(std::min(top_row, BottomRow()));
  area.shown = true;
  if (area.cursor.row > area.top_row) FlushTextRows(area.top_row, area.cursor.row - 1);
}

void RelayoutTextBuffer(size_t new_columns) {
  const auto [columns, rows] = ScreenGeometry();
  if (new_columns >= columns) return;
  const size_t written = std::min(g_area->cursor.row, rows);
  const std::span<TextCell> cells = Rows(0, written);
  for (size_t row = 1; row < written; ++row) {
    std::copy_n(&cells[row * columns], new_columns, &cells[row * new_columns]);
  }
  BlankCharacters(cells.subspan(written * new_columns));
}

}  // namespace orvo
