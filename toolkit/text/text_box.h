// A text laid out in the lines of a box. Indexes count the units of the displayed text, which is
// the text without its colour sequences.
#pragma once

#include "core/input/key_actions.h"
#include "toolkit/text/glyph_runs.h"
#include "toolkit/text/text_colors.h"

namespace orvo {

struct TextFormat {
  bool multi_line = true;
  bool word_break = true;
  Alignment horizontal = Alignment::kStart;  // Of each line.
  Alignment vertical = Alignment::kCenter;   // Of the lines together.
  float spacing_multiplier = 1;              // A line is the text size times this high,
  float spacing_addition = 4;                // and this much more.

  friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

struct TextLine {
  size_t start = 0;
  size_t end = 0;   // The last place for the caret: before the line feed or blank that it broke at.
  size_t next = 0;  // Where the following line starts.
  Point pen;        // The start of its baseline.

  friend bool operator==(const TextLine&, const TextLine&) = default;
};

class TextBox {
 public:
  static constexpr int kCaretHeight = 16;

  void SetText(std::u16string_view text, const Font& font);
  // Breaks and places the lines. Due after `SetText`, before anything below is asked.
  void Layout(const Rect& box, const TextFormat& format);

  std::u16string_view GetDisplayedText() const { return text_.displayed; }
  // Of its longest line, when only line feeds break it.
  int GetUnwrappedWidth() const;

  // None in a box without width. After a final line feed there is one more, which is empty.
  std::span<const TextLine> lines() const { return lines_; }
  // Without that empty last line.
  int CountLines() const;
  int GetTextHeight() const;

  // The first line that ends at or after the index, or else the last.
  size_t LineOf(size_t index) const;
  // From the line's start to the index.
  int WidthTo(size_t line, size_t index) const;
  // `x` counts from the line's start. Within a character, going up gives the boundary after it and
  // going down the one before.
  size_t CharIndexAtX(KeyAction direction, size_t line, int x) const;
  size_t NearestCharIndex(size_t line, int x) const;

  // Where glyphs and a caret may fall.
  Rect GetInkBounds() const;

  // Lines that start below the box are left out. A shadow ignores the colour sequences.
  void Draw(SkCanvas& canvas, const SkPaint& paint, bool use_colors = true) const;
  void DrawCaret(SkCanvas& canvas, size_t index, Color color) const;

  // Equal boxes draw the same glyphs in the same places.
  friend bool operator==(const TextBox&, const TextBox&) = default;

 private:
  GlyphRun Run(size_t start, size_t end) const {
    return GlyphRun(glyphs_).subspan(start, end - start);
  }
  void BreakLines(const TextFormat& format);
  size_t FirstIndexReaching(size_t line, int x) const;
  void DrawLine(SkCanvas& canvas, const TextLine& line, SkPaint paint) const;

  ColoredText text_;
  Font font_;
  FontMetrics metrics_;
  std::vector<Glyph> glyphs_;
  Rect box_;
  float line_height_ = 0;
  std::vector<TextLine> lines_;
};

}  // namespace orvo
