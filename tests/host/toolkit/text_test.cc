/*
 * Follows text from the fonts to the painted pixels: how it breaks into lines, fits its view, is
 * aligned, coloured and shaped, and where the caret and the tooltip end up. TextTest gives its
 * tests a white text view of 300 by 200 under the root, and its helpers read back the laid out
 * lines and the painted ink. Tests on FirmwareTest have no such view and load fonts or build font
 * tables themselves. Where results may be kept from earlier, they are compared with a fresh table
 * or a full repaint.
 */
#include <functional>

#include "embedded/BoldFont.h"
#include "embedded/DroidSans.h"
#include "embedded/FallbackFont.h"
#include "tests/host/toolkit/probe.h"
#include "tests/support/fake_drive.h"
#include "toolkit/text/font_table.h"
#include "toolkit/text/tooltip_panel.h"

namespace orvo::test {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Field;

class TextTest : public GuiTest {
 protected:
  TextTest() {
    view.SetForegroundColor(theme::kWhite);
    view.SetSize({300, 200});
  }

  // Each line runs up to the start of the next, so the spaces and feeds at a break are part of it.
  std::vector<std::u16string> Lines() {
    std::vector<std::u16string> lines;
    const TextBox& box = text.GetTextBox();
    for (const TextLine& line : box.lines()) {
      lines.emplace_back(box.GetDisplayedText().substr(line.start, line.next - line.start));
    }
    return lines;
  }

  int WidthOf(std::u16string_view sample) { return MeasureTextWidth(sample, text.GetFont()); }

  // The smallest rectangle around the pixels that are not black. The view stands at the screen's
  // corner, so its coordinates and the screen's are the same.
  Rect Ink() {
    Rect ink;
    for (int y = 0; y < view.GetHeight(); ++y) {
      for (int x = 0; x < view.GetWidth(); ++x) {
        if (PixelAt({x, y}) != theme::kBlack) ink = ink.Union(Rect::Of({x, y}, {1, 1}));
      }
    }
    return ink;
  }

  CTextView& text = MakeViewObject<CTextView>(root());
  CViewNode& view = text.GetView();
};

TEST_F(TextTest, LinesBreakAtWordsFeedsAndIdeographs) {
  // Digits are all of one width, and a line has room for five.
  view.SetWidth(WidthOf(u"00000"));
  // Spaces at a break stay on the line before, even past its width, as the three after 12345 do. A
  // word longer than a line is cut, an opening bracket goes over to the next line with what it
  // opens, and a text that ends in a feed has an empty last line.
  const std::pair<std::u16string, std::vector<std::u16string>> cases[] = {
      {u"", {u""}},
      {u"12 345 6", {u"12 ", u"345 6"}},
      {u"12345   6", {u"12345   ", u"6"}},
      {u"1234567", {u"12345", u"67"}},
      {u"1\n\n2\n", {u"1\n", u"\n", u"2\n", u""}},
      {u"12345 \n 6", {u"12345 \n", u" 6"}},
      {u"1 日本語", {u"1 日", u"本語"}},
      {u"日「本", {u"日", u"「本"}},
  };
  for (const auto& [whole, lines] : cases) {
    text.SetText(whole);
    EXPECT_THAT(Lines(), ElementsAreArray(lines));
  }

  // The width is 2 more than four digits. With word break off, a line also takes the character
  // that merely begins within the width, so it holds five digits and not four.
  view.SetWidth(WidthOf(u"0000") + 2);
  text.SetWordBreak(false);
  text.SetText(u"1234567");
  EXPECT_THAT(Lines(), ElementsAre(u"12345", u"67"));
  text.SetMultiLine(false);
  EXPECT_THAT(Lines(), ElementsAre(u"12345"));
}

TEST_F(TextTest, TheViewFitsItsTextHoweverLong) {
  view.SetAutoHeight(true);
  text.SetText(u"One line");
  EXPECT_EQ(view.GetSize(), (Size{300, 26}));
  view.SetWidth(50);
  EXPECT_EQ(view.GetHeight(), 48);
  text.SetText(std::u16string(80, u'\n'));
  // The 80 feeds leave an empty line after the last, which adds nothing: the height is 80 lines of
  // 22 and 4 more.
  EXPECT_EQ(view.GetHeight(), 80 * 22 + 4);

  view.SetAutoSize(true);
  text.SetInsets({5, 1});
  // The sequence is spelled out with a backslash and yet takes no room. The width is that of the
  // words and twice the inset of 5, the height 26 and twice 1.
  text.SetText(u"A \\x1b[;31;mlonger line");
  EXPECT_EQ(view.GetSize(), (Size{WidthOf(u"A longer line") + 10, 28}));
  EXPECT_EQ(Lines().size(), 1);
}

TEST_F(TextTest, AlignmentAndPlacementPutTheTextWhereTheySay) {
  text.SetText(u"HH");
  for (const int step : {0, 1, 2}) {
    text.SetHorizontalAlignment(static_cast<Alignment>(step));
    text.SetVerticalPlacement(static_cast<Alignment>(step));
    const Rect ink = Ink();
    // Steps 0, 1 and 2 check the left edge, the middle and the right edge of the ink in turn, at
    // 0, 150 and 300. Downwards the margin is wider, as a line is taller than its letters.
    EXPECT_NEAR(ink.left + step * ink.width() / 2.0, step * 150, 3);
    EXPECT_NEAR(ink.top + step * ink.height() / 2.0, step * 100, 6);
  }

  // The last line that starts within the insets is drawn, and the next is not.
  text.SetVerticalPlacement(Alignment::kStart);
  // Insets of 80 leave 40 of the 200 rows, from 80 to 120. The second line starts 22 further down
  // and is drawn; the third would start past 120.
  text.SetInsets({0, 80});
  text.SetText(u"H\nH\nH");
  EXPECT_NEAR(Ink().bottom, 80 + 22 + 17, 1);
}

TEST_F(TextTest, SequencesColourWhatFollowsAcrossLines) {
  text.SetTextSize(40);
  text.SetVerticalPlacement(Alignment::kStart);
  text.SetText(u"H\x1b[;44;m\nH\x1b[1;31m\nH\\x1b[0;31;0m\nH");
  const Color expected[] = {theme::kWhite, 0xFFFFFF10, 0xFFFFFF10, theme::kAlert};
  for (int line = 0; line < 4; ++line) {
    EXPECT_GT(CountPixels(Rect::Of({0, 44 * line}, {40, 44}), expected[line]), 50) << line;
  }
  EXPECT_EQ(TextColorTable(46), theme::kBlack);
}

TEST_F(TextTest, GlyphsThatAFontLacksComeFromTheNext) {
  const Font bold{16, theme::kBoldFont};
  const std::vector<Glyph> glyphs = GuiFontTable::Instance().Shape(u"aЖő日한简↑", bold);
  for (const Glyph& glyph : glyphs) EXPECT_NE(glyph.id, 0) << int{glyph.unit};
  EXPECT_NE(glyphs[0].face, glyphs[1].face);
  EXPECT_GT(MeasureTextWidth(u"wider", bold), MeasureTextWidth(u"wider", {16}));
  EXPECT_EQ(MeasureTextWidth(u"same", {16, kGuiImagePackage}), MeasureTextWidth(u"same", {16}));
}

// The glyphs of characters that were shaped before, in any face, size or weight, are those that the
// fonts give each character alone, also when a text has more characters than are kept.
TEST_F(TextTest, GlyphsShapedAgainAreThoseOfTheFonts) {
  std::vector<std::u16string> characters = {u"日", u"한", u"简", u"↑", u"\U0001F600", u"\xD800"};
  // Adds each unit from the space to 0x5FF, which makes 1510 characters. In the joined text a
  // space follows the lone surrogate, which thus pairs with nothing.
  for (char16_t unit = u' '; unit < 0x600; ++unit) characters.emplace_back(1, unit);
  // Fewer than are kept, and more.
  const std::span<const std::u16string> texts[] = {std::span(characters).first(100), characters};
  const auto joined = [](std::span<const std::u16string> pieces) {
    std::u16string text;
    for (const std::u16string& piece : pieces) text += piece;
    return text;
  };
  const auto one_by_one = [](std::span<const std::u16string> pieces, const Font& font) {
    GuiFontTable fresh;
    for (const auto& [key, file] : {std::pair(kGuiFontFiles[0], embedded::DroidSans()),
                                    std::pair(kGuiFontFiles[1], embedded::BoldFont()),
                                    std::pair(kGuiFontFiles[2], embedded::FallbackFont())}) {
      fresh.Add(key, file);
    }
    std::vector<Glyph> glyphs;
    for (const std::u16string& piece : pieces) {
      const std::vector<Glyph> shaped = fresh.Shape(piece, font);
      glyphs.insert(glyphs.end(), shaped.begin(), shaped.end());
    }
    return glyphs;
  };
  const auto same = [](const std::vector<Glyph>& a, const std::vector<Glyph>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Glyph& x, const Glyph& y) {
      return x.unit == y.unit && x.id == y.id && x.face == y.face && x.blank == y.blank &&
             x.advance == y.advance;
    });
  };
  GuiFontTable& table = GuiFontTable::Instance();
  for (const std::span<const std::u16string> pieces : texts) {
    // Size 16 comes twice, the second time after the other fonts have had their turn in what the
    // table keeps.
    for (const Font font : {Font{13}, Font{16}, Font{13, theme::kBoldFont}, Font{16}}) {
      const std::vector<Glyph> shaped = table.Shape(joined(pieces), font);
      EXPECT_TRUE(same(shaped, table.Shape(joined(pieces), font))) << font.size;
      EXPECT_TRUE(same(shaped, one_by_one(pieces, font))) << pieces.size() << " " << font.size;
    }
  }
}

TEST_F(FirmwareTest, WithoutFontFilesTheBuiltInFontServes) {
  LoadGuiFonts();
  EXPECT_GT(MeasureTextWidth(u"text", {16}), 20);
}

TEST_F(FirmwareTest, TextHasNoGlyphsWhileThereIsNoFont) {
  constexpr EFI_GUID kAdded = Guid("0E0A3D2C-5B1F-4C7A-9D8E-6F5A4B3C2D1E");
  const Font font{16};
  // Bytes that are no font leave the table without a face. It then answers with advances and an
  // ascent of 0, and works as usual once a font is added.
  const Bytes no_font = {0, 1, 0, 0, 9};
  GuiFontTable table(no_font);
  EXPECT_THAT(table.Shape(u"ab", font), Each(Field(&Glyph::advance, 0)));
  EXPECT_EQ(table.GetMetrics(font).ascent, 0);

  ASSERT_TRUE(table.Add(kAdded, embedded::DroidSans()));
  EXPECT_THAT(table.Shape(u"ab", font), Each(Field(&Glyph::id, testing::Ne(0))));
  EXPECT_GT(table.GetMetrics(font).ascent, 0);
}

// What a table answers again for a size is what a table that was never asked gives, also once a
// font that takes the place of the first has been added.
TEST_F(FirmwareTest, MetricsFollowTheSizeAsFontsAreAdded) {
  constexpr EFI_GUID kAdded = Guid("5C3B2A19-7E6D-4F80-A1B2-C3D4E5F60718");
  const auto fresh = [&kAdded](const Font& font, bool added) {
    GuiFontTable table(embedded::DroidSans());
    if (added) table.Add(kAdded, embedded::FallbackFont());
    return table.GetMetrics(font);
  };
  GuiFontTable table(embedded::DroidSans());
  const Font small{13};
  const Font large{30};
  // Were the metrics of both sizes alike, an answer given for the wrong size would go unnoticed.
  ASSERT_NE(fresh(small, false), fresh(large, false));
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(table.GetMetrics(small), fresh(small, false));
    EXPECT_EQ(table.GetMetrics(large), fresh(large, false));
  }
  ASSERT_TRUE(table.Add(kAdded, embedded::FallbackFont()));
  EXPECT_EQ(table.GetMetrics(large), fresh(large, true));
  EXPECT_EQ(table.GetMetrics(small), fresh(small, true));
}

TEST_F(FirmwareTest, AFontThatNoVolumeHoldsIsReadFromADrive) {
  FakeDrive drive;
  for (const auto& [name, font] : {std::pair(u"\\RegularFont.ttf", embedded::DroidSans()),
                                   std::pair(u"\\BoldFont.ttf", embedded::BoldFont())}) {
    drive.files[name] = Bytes(font.begin(), font.end());
  }
  // A file that is no font must not keep the other two from being used.
  drive.files[u"\\FallbackFont.ttf"] = Bytes{'n', 'o', ' ', 'f', 'o', 'n', 't'};
  LoadGuiFonts();
  EXPECT_GT(MeasureTextWidth(u"wider", {16, theme::kBoldFont}), MeasureTextWidth(u"wider", {16}));
}

TEST_F(TextTest, AKeptDrawingComesBackOnlyWithItsTextAndLook) {
  constexpr std::u16string_view kFirst = u"Where the focus was first";
  constexpr std::u16string_view kBefore[] = {kFirst, u"Then the second", kFirst, u"Again"};
  // Each change comes after drawings were kept and before the first text returns, so a drawing
  // reused with the wrong look would differ from a full repaint.
  const std::function<void(CTextView&)> changes[] = {
      [](CTextView&) {},
      [](CTextView& line) { line.GetView().SetForegroundColor(theme::kAccent); },
      [](CTextView& line) { line.SetTextSize(20); },
      [](CTextView& line) { line.GetView().SetWidth(120); },
      [](CTextView& line) { line.SetGlowRadius(2); },
      [](CTextView& line) { line.SetCaret(3); },
      // Two are kept, so the first is let go.
      [](CTextView& line) { line.SetText(u"A third"); },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    CTextView& line = MakeViewObject<CTextView>(root());
    line.GetView().SetForegroundColor(theme::kWhite);
    line.GetView().SetSize({300, 60});
    line.SetKeptDrawings(2);
    for (const std::u16string_view shown : kBefore) {
      line.SetText(shown);
      Turn();
    }
    changes[i](line);
    Turn();
    line.SetText(kFirst);
    EXPECT_TRUE(MatchesFullRepaint()) << i;
    root().RemoveChild(line.GetView());
  }
}

// As on the help line, which fits its text in height.
TEST_F(TextTest, ANewTextRepaintsOnlyWhereEitherTextIsDrawn) {
  constexpr std::u16string_view kTexts[] = {
      u"The language of the setup",
      u"Saves",
      u"",
      u"Twelve",
      u"Long enough to go on to a second line of the box, and so taller",
      u"Back on one line",
  };
  view.SetAutoHeight(true);
  view.SetShadow(true);
  for (size_t i = 1; i < std::size(kTexts); ++i) {
    text.SetText(kTexts[i - 1]);
    Turn();
    const Rect before = Ink();
    firmware.screen.ClearBlts();
    text.SetText(kTexts[i]);
    Turn();
    Rect sent;
    for (const FakeScreen::BltCall& blt : firmware.screen.blts()) {
      sent = sent.Union(Rect::Of({int(blt.x), int(blt.y)}, {int(blt.width), int(blt.height)}));
    }
    // What was sent must cover the ink of both texts, or remains of the old one would stay.
    EXPECT_TRUE(sent.Contains(before.Union(Ink()))) << i;
    EXPECT_TRUE(MatchesFullRepaint()) << i;
    if (i == 1) EXPECT_LT(sent.width(), view.GetWidth());
  }
}

TEST_F(TextTest, TheCaretAndTheIndexesFollowTheLines) {
  text.SetVerticalPlacement(Alignment::kStart);
  text.SetCaret(0);
  EXPECT_EQ(Ink().size(), (Size{1, TextBox::kCaretHeight}));
  text.SetText(u"\n");
  text.SetCaret(1);
  EXPECT_EQ(Ink().origin(), (Point{0, 23}));

  text.SetText(u"000\n00000");
  const TextBox& box = text.GetTextBox();
  const int digit = WidthOf(u"0");
  EXPECT_EQ(box.LineOf(3), 0);
  EXPECT_EQ(box.LineOf(4), 1);
  EXPECT_EQ(box.CharIndexAtX(KeyAction::kUp, 1, digit + 2), 6);
  EXPECT_EQ(box.CharIndexAtX(KeyAction::kDown, 1, digit + 2), 5);
  EXPECT_EQ(box.CharIndexAtX(KeyAction::kDown, 0, 999), 3);
  EXPECT_EQ(box.NearestCharIndex(1, digit + 2), 5);
  EXPECT_EQ(box.NearestCharIndex(1, 2 * digit - 2), 6);
}

TEST_F(TextTest, TheTooltipIsAsWideAsItsTextAndWrapsInTheWidthItWasGiven) {
  CTooltipPanel& tooltip = *CScreen::Instance().GetTooltipPanel();
  CViewNode& text = tooltip.GetTextView().GetView();
  tooltip.GetView().SetWidth(300);
  tooltip.SetText(u"Edit the My Favorite list");
  const int line = tooltip.GetTextView().GetTextBox().GetUnwrappedWidth();
  ASSERT_LT(line, 200);
  // The text view is 1 wider than the text, and the panel 6 wider than that, which makes the 7.
  EXPECT_EQ(tooltip.GetView().GetSize(), (Size{line + 7, 26}));
  EXPECT_EQ(text.GetWidth(), line + 1);

  // SetText() has narrowed the panel to its text, so the width to wrap in must be given again. The
  // text then takes two lines, 16 higher than one.
  tooltip.GetView().SetWidth(100);
  tooltip.SetText(u"Edit the My Favorite list");
  EXPECT_EQ(tooltip.GetView().GetHeight(), 42);
  EXPECT_LE(tooltip.GetView().GetWidth(), 100);
  EXPECT_EQ(text.GetWidth(), tooltip.GetView().GetWidth() - 6);
}

}  // namespace
}  // namespace orvo::test
