// Measuring, breaking and drawing runs of glyphs.
#pragma once

#include "toolkit/base/color.h"
#include "toolkit/base/geometry.h"
#include "toolkit/text/font_table.h"

class SkCanvas;

namespace orvo {

using GlyphRun = std::span<const Glyph>;

// Rounded up, so that the run fits a box of this width.
int MeasureTextWidth(GlyphRun run);
int MeasureTextWidth(std::u16string_view text, const Font& font);

// The length of the run's first line, which is at least 1 unless the run is empty.

// The character that reaches the width is the line's last.
size_t BreakTextByChar(GlyphRun run, int width);
// Before the word that does not fit, or within it if it is the first. Blanks at the break stay on
// the line, and so does a line feed, which always ends it.
size_t BreakTextByWord(GlyphRun run, int width);

// `pen` is the start of the baseline. The paint gives the colour and any blur.
void DrawGlyphs(SkCanvas& canvas, GlyphRun run, Point pen, const Font& font, SkPaint paint);

// One line, for the labels of charts and scales.
void DrawText(SkCanvas& canvas, std::u16string_view text, Point pen, const Font& font, Color color);

}  // namespace orvo
