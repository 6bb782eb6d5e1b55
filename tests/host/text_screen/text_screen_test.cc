// The text screen, judged by what reaches the console.
#include "core/text_screen/text_screen.h"

#include <gmock/gmock.h>

#include "core/text_screen/post_messages.h"
#include "core/text_screen/text_drawing.h"
#include "core/text_screen/text_layout.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;

constexpr uint8_t kWhiteOnBlue = EFI_WHITE | Background(EFI_BLUE);

class TextScreenTest : public FirmwareTest {
 protected:
  TextScreenTest() { SetScreenGeometry({80, 25}); }

  // Returns what was sent.
  std::string Flush() {
    console.ClearTranscript();
    // Being dirty only makes the flush compare: cells that the console already has are still not
    // sent, so a second call without changes returns an empty string.
    MarkTextScreenDirty();
    FlushTextScreen();
    return console.transcript();
  }

  void Post(std::u16string_view text) { WritePostMessage(text, MessagePlacement::kOwnLine); }
  void PostNumbers(char16_t count) {
    for (char16_t n = 0; n < count; ++n) Post(std::u16string(1, u'A' + n));
  }

  FakeConsole& console = firmware.console;
};

TEST_F(TextScreenTest, TheFirstFlushSendsAllButTheLastCellAndTheNextNothing) {
  WriteTextAt(0, 0, u"top", kPlainAttribute);
  WriteTextAt(77, 24, u"end of the screen", kPlainAttribute);
  // Writing the last cell would scroll the console, so 1999 of the 2000 cells are sent. Of the
  // text at column 77 three characters fit, and the third falls on that cell.
  EXPECT_EQ(Flush().size(), 80 * 25 - 1);
  EXPECT_EQ(console.Row(0), "top");
  EXPECT_EQ(console.Row(24), std::string(77, ' ') + "en");
  EXPECT_EQ(Flush(), "");
}

// A change at column 10 sends columns 0 to 10, so 11 characters, while one at 11 skips what is
// before it. At the end, a change at 70 sends the 9 cells after it too, but one at 68 leaves out
// its 11.
TEST_F(TextScreenTest, OnlyLongUnchangedStretchesAreSkipped) {
  const struct {
    std::vector<size_t> changed;
    size_t sent;
  } cases[] = {{{40}, 1}, {{4, 29}, 30}, {{10}, 11}, {{11}, 1}, {{68}, 1}, {{70}, 10}};
  for (const auto& [changed, sent] : cases) {
    // Gives each case a blank screen that the console already has, so that only the written
    // columns differ.
    InitTextScreenBuffer();
    Flush();
    for (const size_t column : changed) WriteTextAt(column, 3, u"x", kKeepAttribute);
    EXPECT_EQ(Flush().size(), sent) << changed.front();
    for (const size_t column : changed) EXPECT_EQ(console.At(column, 3).character, u'x');
  }
}

TEST_F(TextScreenTest, NoHalfOfAWideCharacterIsLeftBehind) {
  WriteTextAt(30, 0, u"日本", kPlainAttribute);
  Flush();
  WriteTextAt(30, 0, u"a", kPlainAttribute);
  // The first character took columns 30 and 31, so its second half has to be blanked along with
  // the change.
  EXPECT_EQ(Flush(), "a ");

  // Column 33 is the second half of the other character; its first half, in column 32, must go as
  // well.
  FillTextArea({33, 0, 5, 1}, kWhiteOnBlue);
  Flush();
  EXPECT_EQ(console.Row(0), std::string(30, ' ') + "a");

  // This one would reach into the last cell. Had it been sent, the rows would have moved up and
  // the a would no longer be in row 0.
  WriteTextAt(78, 24, u"本", kPlainAttribute);
  Flush();
  EXPECT_EQ(console.At(30, 0).character, u'a') << "the console has scrolled";
}

// Three wide characters from column 2 take six columns, which makes 8 the next free one.
TEST_F(TextScreenTest, WhatFollowsWideCharactersKeepsItsColumn) {
  WriteTextAt(2, 0, u"日本語", kWhiteOnBlue);
  WriteTextAt(8, 0, u"│", kPlainAttribute);
  Flush();
  EXPECT_EQ(console.At(8, 0).character, u'│');
}

// The second round draws the same cells. If the clear did not also forget what was sent before,
// they would count as unchanged and the console would stay empty.
TEST_F(TextScreenTest, TheSameScreenIsDrawnAgainAfterAClear) {
  for (int round = 0; round < 2; ++round) {
    ClearTextScreen();
    WriteTextAt(2, 1, u"Enter Password", kWhiteOnBlue);
    FlushTextScreen();
    EXPECT_EQ(console.Row(1), "  Enter Password");
  }
}

TEST_F(TextScreenTest, ABoxHasItsFrameAndShadowAndASavedScreenComesBack) {
  WriteTextAt(0, 2, u"underneath", kPlainAttribute);
  SavedTextScreen saved = SaveTextScreen();
  DrawBox({1, 1, 6, 3}, kWhiteOnBlue, {.frame = true, .shadow = true});
  Flush();
  // The frame covers columns 1 to 6 and the shadow 7 and 8, so of the text in row 2 only the u and
  // the h remain.
  EXPECT_THAT((std::array{console.Row(1), console.Row(2), console.Row(3)}),
              ElementsAre(" ┌────┐", "u│    │  h", " └────┘"));
  EXPECT_EQ(console.At(1, 1).attribute, kWhiteOnBlue);
  EXPECT_EQ(console.At(8, 4).attribute, EFI_BLACK);

  RestoreTextScreen(std::move(saved));
  // No flush comes in between: restoring sends the saved cells itself.
  EXPECT_EQ(console.Row(2), "underneath");
  EXPECT_EQ(console.At(8, 4).attribute, kPlainAttribute);
}

// The low four bits are the text colour and the high ones the background. 41 alone turns 0x1F into
// 0x4F and keeps the white, and an empty sequence goes back to the given attribute.
TEST_F(TextScreenTest, ColourSequencesReplaceThePartsThatTheyGive) {
  const struct {
    std::u16string_view text;
    uint8_t given;
    uint8_t attribute;
  } cases[] = {
      {u"\x1B[1;37;44mx", kPlainAttribute, 0x1F},
      {u"\x1B[;44;mx", 0x1F, 0x10},
      {u"\x1B[0;;mx", 0x1F, 0x17},
      {u"\x1B[41mx", 0x1F, 0x4F},
      {u"\x1B[41m\x1B[mx", 0x1F, 0x1F},
      {u"\xFFF0x", 0x1F, 0x1F},
  };
  for (const auto& [text, given, attribute] : cases) {
    // The x must land in the very first cell, so neither a sequence nor U+FFF0 may take up one.
    InitTextScreenBuffer();
    WriteTextAt(0, 0, text, given);
    EXPECT_EQ(ActiveScreenCells()[0], (TextCell{u'x', attribute})) << ToUtf8(text);
  }
}

// The second column is exclusive: 2 to 9 is 7 wide, so ab starts at 4 when centred and at 7 on the
// right. A centred text that is too long is cut to 7 characters; a right-aligned one starts at 2
// and runs on. The block has two rows, so its third word is dropped.
TEST_F(TextScreenTest, TextsAreAlignedBetweenTwoColumns) {
  WriteTextAligned(2, 9, 0, TextAlignment::kCenter, u"ab", kPlainAttribute);
  WriteTextAligned(2, 9, 1, TextAlignment::kRight, u"ab", kPlainAttribute);
  WriteTextAligned(2, 9, 2, TextAlignment::kCenter, u"0123456789", kPlainAttribute);
  WriteTextAligned(2, 9, 3, TextAlignment::kRight, u"0123456789", kPlainAttribute);
  WriteTextBlock({2, 4, 5, 2}, u"one two three", kPlainAttribute);
  Flush();
  EXPECT_THAT(console.Text(),
              testing::StartsWith("    ab\n       ab\n  0123456\n  0123456789\n  one\n  two\n\n"));
}

TEST_F(TextScreenTest, WrappingBreaksAtSpacesAndCarriesTheColour) {
  EXPECT_THAT(WrapTextToWidth(u"one two three", 8), ElementsAre(u"one two", u"three"));
  EXPECT_THAT(WrapTextToWidth(u"abcdefg", 3), ElementsAre(u"abc", u"def", u"g"));
  EXPECT_THAT(WrapTextToWidth(u"a\r\nb\rc\n\nd", 8), ElementsAre(u"a", u"b", u"c", u"", u"d"));
  EXPECT_THAT(WrapTextToWidth(u"日本語", 5), ElementsAre(u"日本", u"語"));
  // A character wider than the whole line still gets a line of its own; otherwise the wrapping
  // could never advance.
  EXPECT_THAT(WrapTextToWidth(u"日本", 1), ElementsAre(u"日", u"本"));
  // The colour in force is repeated at the start of the next line, unless that line begins by
  // resetting it.
  EXPECT_THAT(WrapTextToWidth(u"\x1B[41ma\nb\n\x1B[mc", 20),
              ElementsAre(u"\x1B[41ma", u"\x1B[41mb", u"\x1B[mc"));
}

TEST_F(TextScreenTest, AConsoleWithoutTheWantedModeMeansTheFallback) {
  SetScreenGeometry({160, 50});
  ResetTextConsole();
  // The console gets 100 columns, not the 160 asked for.
  EXPECT_EQ(console.size().columns, 100);

  console.SetModes({{80, 25}});
  ResetTextConsole();
  EXPECT_EQ(ScreenGeometry(), kFallbackTextGeometry);
}

TEST_F(TextScreenTest, MessagesWaitUntilTheirAreaIsShownAndTheNewestRemain) {
  PostNumbers(26);
  EXPECT_EQ(console.transcript(), "");
  ShowPostMessageArea(10);
  Flush();
  EXPECT_EQ(console.Row(9), "");
  // Rows 10 to 24 hold 15 messages, so of 26 the last 15 remain, from L to Z.
  EXPECT_EQ(console.Row(10), "L");
  EXPECT_EQ(console.Row(24), "Z");

  // Once the area is shown, a message goes to the console without a flush and pushes the oldest
  // line out.
  Post(u"next");
  EXPECT_EQ(console.Row(10), "M");
  EXPECT_EQ(console.Row(24), "next");
}

TEST_F(TextScreenTest, MessagesBreakOverwriteAndFollowOn) {
  ShowPostMessageArea(1);
  // The carriage return goes back to the start of the line without erasing it, so the end of the
  // longer text stays: testedg 10%.
  Post(u"testing 10%\rtested");
  Post(std::u16string(80, u'a') + u"b\r\nc");
  // After a message on its own line this starts a new one, and the next two continue it.
  WritePostMessage(u"one", MessagePlacement::kAtCursor);
  WritePostMessage(u" two", MessagePlacement::kAtCursor);
  WritePostMessage(u" three", MessagePlacement::kAtCursor);
  EXPECT_THAT(console.Text(), testing::StartsWith("\ntestedg 10%\n" + std::string(80, 'a') +
                                                  "\nb\nc\none two three\n"));
}

TEST_F(TextScreenTest, EarlyMessagesSurviveANarrowerConsoleAndATallLogo) {
  SetScreenGeometry(kLargestTextGeometry);
  PostNumbers(3);
  // The messages were laid out for the widest screen, so the buffer is brought to 80 columns
  // before the geometry shrinks.
  RelayoutTextBuffer(80);
  SetScreenGeometry({80, 25});
  // Only rows 23 and 24 are left below the logo, which hold the newest two of the three messages.
  ShowPostMessageArea(23);
  Flush();
  EXPECT_EQ(console.Text(), std::string(23, '\n') + "B\nC\n");
}

}  // namespace
}  // namespace orvo::test
