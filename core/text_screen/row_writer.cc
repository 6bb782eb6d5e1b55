#include "core/text_screen/row_writer.h"

#include <algorithm>

#include "core/text_screen/text_layout.h"

namespace orvo {
namespace {

// Up to this many unchanged cells are cheaper to send again than to move the cursor over.
constexpr size_t kShortStretch = 10;

}  // namespace

void RowWriter::Write(size_t row, Cells wanted, Cells shown) {
  row_ = row;
  wanted_ = wanted;
  shown_ = shown;
  console_column_.reset();
  console_.EnableCursor(&console_, false);
  for (size_t column = 0; column < wanted_.size();) column = WriteRun(RunAt(column));
}

size_t RowWriter::NextCharacter(size_t column) const {
  return std::min(column + CellsOf(wanted_[column].character), wanted_.size());
}

// The longest stretch of one attribute.
RowWriter::Run RowWriter::RunAt(size_t column) const {
  Run run{column, column};
  while (run.end < wanted_.size() && wanted_[run.end].attribute == wanted_[column].attribute) {
    run.end = NextCharacter(run.end);
  }
  return run;
}

// From the first character that differs to the last.
std::optional<RowWriter::Run> RowWriter::ChangedPart(Run run) const {
  std::optional<Run> changed;
  for (size_t column = run.begin; column < run.end; column = NextCharacter(column)) {
    if (wanted_[column].character == shown_[column].character) continue;
    changed = Run{changed ? changed->begin : column, NextCharacter(column)};
  }
  // Or the right half of a wide character on the console would be left behind.
  if (changed && changed->end < run.end && IsWideChar(shown_[changed->end - 1].character)) {
    changed->end = NextCharacter(changed->end);
  }
  return changed;
}

// Returns the column at which the next run starts.
size_t RowWriter::WriteRun(Run run) {
  const bool same_attributes = std::ranges::equal(wanted_.subspan(run.begin, run.size()),
                                                  shown_.subspan(run.begin, run.size()), {},
                                                  &TextCell::attribute, &TextCell::attribute);
  if (run.size() > kShortStretch && same_attributes) {
    const std::optional<Run> changed = ChangedPart(run);
    if (!changed) return run.end;
    if (changed->begin - run.begin > kShortStretch) return changed->begin;
    if (run.end - changed->end >= kShortStretch) run.end = changed->end;
  }
  Output(run);
  return run.end;
}

void RowWriter::Output(Run run) {
  std::array<char16_t, kLargestTextGeometry.columns + 1> text = {};
  size_t length = 0;
  for (size_t column = run.begin; column < run.end; column = NextCharacter(column)) {
    const char16_t character = wanted_[column].character;
    const bool fits = column + CellsOf(character) <= wanted_.size();
    text[length++] = fits ? character : u' ';
  }

  const uint8_t attribute = wanted_[run.begin].attribute;
  if (console_attribute_ != attribute) console_.SetAttribute(&console_, attribute);
  if (console_column_ != run.begin) console_.SetCursorPosition(&console_, run.begin, row_);
  console_.OutputString(&console_, text.data());
  console_attribute_ = attribute;
  // A console may draw a wide character over two cells and yet move its cursor by one.
  console_column_ = length == run.size() ? std::optional(run.end) : std::nullopt;
}

}  // namespace orvo
