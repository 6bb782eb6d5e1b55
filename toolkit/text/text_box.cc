/*
 * Turns a text into placed lines, then answers questions about carets and draws from those lines.
 * `SetText` takes out the colour sequences and shapes the rest; `Layout` breaks the glyphs into
 * lines and gives each its pen. Glyphs, displayed text and colour changes share one index, so a
 * place found in one holds in the others. A new text drops the lines, whose indexes belong to the
 * old glyphs, and until the next `Layout` there are none.
 */
#include "toolkit/text/text_box.h"

#include "toolkit/render/drawing.h"

namespace orvo {
namespace {

int OffsetIn(int free_room, Alignment alignment) {
  if (alignment == Alignment::kCenter) return (free_room + 1) / 2;
  return alignment == Alignment::kEnd ? free_room : 0;
}

}  // namespace

void TextBox::SetText(std::u16string_view text, const Font& font) {
  GuiFontTable& fonts = GuiFontTable::Instance();
  text_ = ParseColorSequences(text);
  // The first font set may equal the default one in `font_`, so an ascent of 0 also makes it ask.
  if (font != font_ || metrics_.ascent == 0) metrics_ = fonts.GetMetrics(font);
  font_ = font;
  glyphs_ = fonts.Shape(text_.displayed, font);
  lines_.clear();
}

void TextBox::Layout(const Rect& box, const TextFormat& format) {
  box_ = box;
  line_height_ =
      static_cast<float>(font_.pixels()) * format.spacing_multiplier + format.spacing_addition;
  BreakLines(format);

  int top = OffsetIn(box.height() - GetTextHeight(), format.vertical);
  // Of a text that is too long for its box, the beginning is worth most.
  if (CountLines() > 1 && format.vertical == Alignment::kCenter) top = std::max(top, 0);
  // Kept as a fraction and cut for each line: a line height of 16.5 puts the lines at 0, 16 and
  // 33.
  float below_top = 0;
  for (TextLine& line : lines_) {
    // Measured without the blank or line feed that the line broke at, which would shift a centred
    // line. A line wider than the box starts at its left edge.
    const int free_room = std::max(box.width() - MeasureTextWidth(Run(line.start, line.end)), 0);
    line.pen = {box.left + OffsetIn(free_room, format.horizontal),
                box.top + top + static_cast<int>(below_top) + metrics_.ascent};
    below_top += line_height_;
  }
}

void TextBox::BreakLines(const TextFormat& format) {
  lines_.clear();
  if (box_.width() <= 0) return;
  const size_t length = glyphs_.size();
  bool ended_by_feed = false;
  size_t start = 0;
  // Runs once even for an empty text, whose single empty line gives the caret a place.
  do {
    const GlyphRun rest = Run(start, length);
    const size_t next = start + (format.word_break ? BreakTextByWord(rest, box_.width())
                                                   : BreakTextByChar(rest, box_.width()));
    const char16_t last = next > start ? glyphs_[next - 1].unit : u'\0';
    ended_by_feed = last == u'\n';
    // "ab cd" broken after its blank gives a line with start 0, end 2 and next 3. A blank that
    // ends the whole text stays before `end`, so that the caret can stand behind it.
    const bool broke_at_last = ended_by_feed || (last == u' ' && next < length);
    lines_.push_back({start, broke_at_last ? next - 1 : next, next});
    start = next;
  } while (start < length && format.multi_line);
  if (ended_by_feed && format.multi_line) lines_.push_back({length, length, length});
}

int TextBox::GetUnwrappedWidth() const {
  int widest = 0;
  for (size_t start = 0; start < glyphs_.size();) {
    // Without a further line feed `find` gives the largest value, which the minimum turns into the
    // end of the text.
    const size_t end = std::min(text_.displayed.find(u'\n', start), glyphs_.size());
    widest = std::max(widest, MeasureTextWidth(Run(start, end)));
    start = end + 1;
  }
  return widest;
}

int TextBox::CountLines() const {
  // "a\n" has two lines and counts as one. The only line of an empty text also starts at the end,
  // but counts.
  const bool trailing = lines_.size() > 1 && lines_.back().start == glyphs_.size();
  return static_cast<int>(lines_.size()) - (trailing ? 1 : 0);
}

int TextBox::GetTextHeight() const {
  return static_cast<int>(static_cast<float>(CountLines()) * line_height_);
}

// Where a line broke without a blank or line feed, its end is also the next one's start, and that
// index belongs to the upper line.
size_t TextBox::LineOf(size_t index) const {
  size_t line = 0;
  while (line + 1 < lines_.size() && lines_[line].end < index) ++line;
  return line;
}

int TextBox::WidthTo(size_t line, size_t index) const {
  if (line >= lines_.size()) return 0;
  const TextLine& entry = lines_[line];
  return MeasureTextWidth(Run(entry.start, std::clamp(index, entry.start, entry.end)));
}

// The line must exist. An `x` beyond the line gives its end.
size_t TextBox::FirstIndexReaching(size_t line, int x) const {
  size_t index = lines_[line].start;
  while (index < lines_[line].end && WidthTo(line, index) < x) ++index;
  return index;
}

size_t TextBox::CharIndexAtX(KeyAction direction, size_t line, int x) const {
  if (line >= lines_.size()) return glyphs_.size();
  const size_t index = FirstIndexReaching(line, x);
  // With characters of 10 pixels, an `x` of 25 lies within the third: down gives 2, otherwise 3.
  // An `x` of 20 is a boundary and gives 2 both ways.
  const bool within = index > lines_[line].start && WidthTo(line, index) > x;
  return within && direction == KeyAction::kDown ? index - 1 : index;
}

size_t TextBox::NearestCharIndex(size_t line, int x) const {
  if (line >= lines_.size()) return glyphs_.size();
  const size_t index = FirstIndexReaching(line, x);
  if (index == lines_[line].start) return index;
  // At 24 the boundary at 30 is 6 away and that at 20 only 4, so the earlier wins; a tie at 25
  // goes to the later.
  return WidthTo(line, index) - x > x - WidthTo(line, index - 1) ? index - 1 : index;
}

Rect TextBox::GetInkBounds() const {
  // Glyphs reach a little beyond their advances and their font's ascent.
  const int overhang = font_.pixels() / 4 + 1;
  Rect ink;
  for (const TextLine& line : lines_) {
    // The caret rises `kCaretHeight` above the baseline, even where a small font's ascent is less.
    const Rect cells{line.pen.x, line.pen.y - std::max(metrics_.ascent, kCaretHeight),
                     line.pen.x + MeasureTextWidth(Run(line.start, line.next)),
                     line.pen.y + metrics_.descent};
    ink = ink.Union(cells.Grown(overhang));
  }
  return ink;
}

void TextBox::Draw(SkCanvas& canvas, const SkPaint& paint, bool use_colors) const {
  for (const TextLine& line : lines_) {
    // The first line is drawn even when it starts below the box. Pens only go down from line to
    // line, so the rest can be skipped at once.
    if (&line != lines_.data() && line.pen.y - metrics_.ascent >= box_.bottom) break;
    if (use_colors) {
      DrawLine(canvas, line, paint);
    } else {
      DrawGlyphs(canvas, Run(line.start, line.next), line.pen, font_, paint);
    }
  }
}

void TextBox::DrawLine(SkCanvas& canvas, const TextLine& line, SkPaint paint) const {
  size_t start = line.start;
  const auto draw_until = [&](size_t end) {
    // Measured from the line's start each time, so that the rounding of one piece does not add to
    // the next.
    const Point pen = line.pen + Point{MeasureTextWidth(Run(line.start, start)), 0};
    DrawGlyphs(canvas, Run(start, end), pen, font_, paint);
    start = end;
  };
  // Changes ahead of the line draw nothing but still set the colour, which is how it carries over
  // from earlier lines. For a line from 5 to 9 with changes at 2 and 7, units 5 and 6 get the
  // first colour, 7 and 8 the second.
  for (const ColorChange& change : text_.changes) {
    if (change.index >= line.next) break;
    if (change.index > start) draw_until(change.index);
    paint.setColor(change.color);
  }
  draw_until(line.next);
}

void TextBox::DrawCaret(SkCanvas& canvas, size_t index, Color color) const {
  if (lines_.empty()) return;
  const size_t line = LineOf(index);
  const Point foot = lines_[line].pen + Point{WidthTo(line, index), 0};
  FillRect(canvas, {foot.x, foot.y - kCaretHeight, foot.x + 1, foot.y}, color);
}

}  // namespace orvo
