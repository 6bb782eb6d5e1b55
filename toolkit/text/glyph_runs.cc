/*
 * Measures runs of glyphs, cuts lines off their front and draws them. A run has one glyph for each
 * UTF-16 unit, so the lengths that the break functions return count units of the text too. Widths
 * add up in 64-bit fixed point, which keeps fractions of a pixel from being lost glyph by glyph. A
 * run that is not empty always yields a length of at least 1, so a caller that cuts line after
 * line reaches the end.
 */
#include "toolkit/text/glyph_runs.h"

#include "toolkit/render/drawing.h"

namespace orvo {
namespace {

constexpr int64_t kOnePixel = 1 << Glyph::kFractionBits;

bool IsWhiteSpace(const Glyph& glyph) { return glyph.unit <= u' '; }

bool IsSecondHalf(const Glyph& glyph) { return glyph.blank && !IsWhiteSpace(glyph); }

// Chinese and Japanese have no blanks: a line may break before any ideograph or kana.
bool StandsAlone(const Glyph& glyph) {
  constexpr char16_t kFirstKana = 0x3041;
  constexpr char16_t kLastIdeograph = 0x9FFF;
  constexpr std::u16string_view kNeverFirst = u"ーっゃゅょッャュョァィゥェォ・";
  return glyph.unit >= kFirstKana && glyph.unit <= kLastIdeograph &&
         kNeverFirst.find(glyph.unit) == std::u16string_view::npos;
}

bool OpensBrackets(const Glyph& glyph) {
  return std::u16string_view(u"「（").find(glyph.unit) != std::u16string_view::npos;
}

// An opening bracket goes to the next line with what it opens.
bool StartsWord(GlyphRun run, size_t index) {
  // Index 0 is refused before the glyph ahead of it is read, and `BreakTextByWord` can take 0 to
  // mean that no later word has begun.
  if (index == 0 || IsWhiteSpace(run[index]) || OpensBrackets(run[index - 1])) return false;
  return IsWhiteSpace(run[index - 1]) || StandsAlone(run[index]) || OpensBrackets(run[index]);
}

size_t CharacterEnd(GlyphRun run, size_t index) {
  return index + 1 < run.size() && IsSecondHalf(run[index + 1]) ? index + 2 : index + 1;
}

size_t EndOfBlanks(GlyphRun run, size_t index) {
  while (index < run.size() && IsWhiteSpace(run[index])) {
    // Stops behind the first line feed, so that a second one still makes an empty line.
    if (run[index++].unit == u'\n') break;
  }
  return index;
}

}  // namespace

int MeasureTextWidth(GlyphRun run) {
  int64_t width = 0;
  for (const Glyph& glyph : run) width += glyph.advance;
  // 1.5 pixels are 98304; with 65535 added, the division gives 2. Exactly 2 pixels stay 2.
  return static_cast<int>((width + kOnePixel - 1) / kOnePixel);
}

int MeasureTextWidth(std::u16string_view text, const Font& font) {
  return MeasureTextWidth(GuiFontTable::Instance().Shape(text, font));
}

size_t BreakTextByChar(GlyphRun run, int width) {
  int64_t used = 0;
  for (size_t i = 0; i < run.size(); ++i) {
    used += run[i].advance;
    // With advances of 8 pixels and a width of 20, the third character brings the sum to 24 and
    // stays: the line may be wider than asked.
    if (used >= width * kOnePixel) return CharacterEnd(run, i);
  }
  return run.size();
}

size_t BreakTextByWord(GlyphRun run, int width) {
  int64_t used = 0;
  size_t word_start = 0;
  for (size_t i = 0; i < run.size(); ++i) {
    if (run[i].unit == u'\n') return i + 1;
    // Noted before the width is tested, so that a word whose first character overflows moves down
    // whole. "ab cd" with advances of 10 pixels breaks at 3 for a width of 35 as well as 45.
    if (StartsWord(run, i)) word_start = i;
    used += run[i].advance;
    if (used <= width * kOnePixel) continue;
    if (IsWhiteSpace(run[i])) return EndOfBlanks(run, i);
    if (word_start > 0) return word_start;
    return i > 0 ? i : CharacterEnd(run, 0);
  }
  return run.size();
}

void DrawGlyphs(SkCanvas& canvas, GlyphRun run, Point pen, const Font& font, SkPaint paint) {
  std::vector<uint16_t> ids;
  std::vector<float> positions;
  // Each allocation is a call into the firmware's pool.
  ids.reserve(run.size());
  positions.reserve(run.size());
  int64_t x = pen.x * kOnePixel;
  for (size_t i = 0; i < run.size(); ++i) {
    if (!run[i].blank) {
      ids.push_back(run[i].id);
      positions.push_back(static_cast<float>(x) / kOnePixel);
    }
    x += run[i].advance;
    // Glyphs gather until the face changes or the run ends, since one call draws with one face.
    // Blank ones only move `x`.
    if (ids.empty() || (i + 1 < run.size() && run[i + 1].face == run[i].face)) continue;
    GuiFontTable::Instance().Configure(paint, run[i].face, font);
    canvas.drawPosTextH(ids.data(), ElementBytes(ids).size(), positions.data(),
                        static_cast<float>(pen.y), paint);
    ids.clear();
    positions.clear();
  }
}

void DrawText(SkCanvas& canvas, std::u16string_view text, Point pen, const Font& font,
              Color color) {
  DrawGlyphs(canvas, GuiFontTable::Instance().Shape(text, font), pen, font, FillPaint(color));
}

}  // namespace orvo
