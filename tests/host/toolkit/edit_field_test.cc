#include "toolkit/widgets/edit_field.h"

#include "tests/host/toolkit/editors.h"
#include "toolkit/widgets/multi_line_edit.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using EditFieldTest = EditorTest;
using MultiLineEditTest = EditorTest;

constexpr Properties kCommitOnChange{property::kCommitOnChange(true)};
constexpr NumberDisplayFormat kHex = NumberDisplayFormat::kHexadecimal;

constexpr NumberRange Signed(int64_t minimum, int64_t maximum, uint64_t step = 1) {
  return {static_cast<uint64_t>(minimum), static_cast<uint64_t>(maximum), step};
}

TEST_F(EditFieldTest, ANumberIsCheckedAndPutOnItsGrid) {
  struct Case {
    ValueKind kind;
    NumberRange range;
    int64_t before;
    std::u16string_view keys;
    std::optional<int64_t> stored;
    std::u16string_view shown;
  };
  const Case cases[] = {
      {ValueKind::kUInt8, {0, 255, 5}, 100, u"13", 10, u"10"},
      {ValueKind::kUInt8, {3, 255, 5}, 103, u"17", 13, u"13"},
      {ValueKind::kUInt8, {0, 255, 0}, 100, u"13", 13, u"13"},
      {ValueKind::kUInt8, {0, 255, 1}, 100, u"256", {}, u"100"},
      {ValueKind::kUInt8, {0, 99, 1}, 1, u"1234", 12, u"12"},
      {ValueKind::kUInt8, {1, 12, 1}, 7, u"13", {}, u"7"},
      {ValueKind::kUInt8, {1, 12, 1}, 7, u"\b", {}, u"7"},
      {ValueKind::kUInt8, {0, 99, 1}, 255, u"", {}, u"255"},
      {ValueKind::kInt8, Signed(-128, 127), -100, u"5", 5, u"5"},
      {ValueKind::kInt8, Signed(-128, 127, 10), -100, u"\b\b\b95", -98, u"-98"},
      {ValueKind::kInt64, Signed(INT64_MIN, 9), 1, u"18446744073709551615", {}, u"1"},
      {ValueKind::kUInt64, {0, UINT64_MAX, 1}, 1, u"123456", 123456, u"123456"},
      {ValueKind::kUInt16, {0, 0xFFFF, 1, kHex}, 1, u"ag F", 0xAF, u"AF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    warnings = 0;
    auto& field = AddEditor<CEditField>(c.kind, c.before, c.range, kCommitOnChange);
    Type(c.keys);
    Press(u'\r');
    EXPECT_EQ(TakeCommits(), std::vector<DisplayValue>(c.stored ? 1 : 0, c.stored.value_or(0)));
    EXPECT_EQ(warnings, c.stored ? 0 : 1);
    EXPECT_EQ(field.GetTextView().GetText(), c.shown);
  }
}

TEST_F(EditFieldTest, LeavingARefusedNumberWarnsOnce) {
  auto& field = AddEditor<CEditField>(ValueKind::kInt16, 7, NumberRange{1, 12, 1}, kCommitOnChange);
  CViewNode& other = AddOther();
  Type(u"13");
  Click(other);
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(field.GetText(), u"7");

  Click(field.GetView());
  EXPECT_EQ(window, EmbeddedInputMode::kDecimal);
  Type(u"11");
  CGuiApplication::Instance().SetFocus(other);
  EXPECT_THAT(TakeCommits(), ElementsAre(11));
  EXPECT_EQ(window, std::nullopt);
}

TEST_F(EditFieldTest, StepsStopAtTheLimitsWithoutWrapping) {
  AddEditor<CEditField>(ValueKind::kInt8, -3, Signed(-8, 4, 5), kCommitOnChange);
  Type(u"--+++");
  EXPECT_THAT(TakeCommits(), ElementsAre(-8, -8, -3, 2, 2));

  auto& field = AddEditor<CEditField>(ValueKind::kUInt64, UINT64_MAX - 1,
                                      NumberRange{0, UINT64_MAX, 2, kHex});
  Type(u"+");
  EXPECT_EQ(field.GetText(), u"FFFFFFFFFFFFFFFE");
  Type(u"-");
  EXPECT_EQ(field.GetText(), u"FFFFFFFFFFFFFFFC");
  EXPECT_THAT(TakeCommits(), IsEmpty());

  field.SetState(ControlState::kDisabled);
  Type(u"-\b1\r");
  EXPECT_EQ(field.GetText(), u"FFFFFFFFFFFFFFFC");
  EXPECT_THAT(reports, IsEmpty());
}

TEST_F(EditFieldTest, AStepCountsFromTheNumberShown) {
  auto& clock =
      AddEditor<CEditField>(ValueKind::kUInt8, 10, NumberRange{0, 59, 1}, kCommitOnChange);
  Type(u"30+");
  EXPECT_EQ(clock.GetText(), u"31");
  EXPECT_THAT(TakeCommits(), ElementsAre(31));

  auto& field = AddEditor<CEditField>(ValueKind::kUInt8, 7, NumberRange{0, 99, 1});
  Type(u"2-");
  EXPECT_EQ(field.GetText(), u"71");
  EXPECT_THAT(TakeCommits(), IsEmpty());
}

TEST_F(EditFieldTest, ADigitReplacesANumberThatFillsItsField) {
  auto& field = AddEditor<CEditField>(ValueKind::kUInt8, 0, NumberRange{0, 7, 1});
  Type(u"\r3");
  EXPECT_EQ(field.GetText(), u"3");
  Type(u"4\r");
  EXPECT_THAT(TakeCommits(), ElementsAre(0, 3));

  // What was typed and not entered gives way to the value, which the next digit replaces.
  Type(u"5");
  field.SetDisplayValue(3);
  Type(u"6");
  EXPECT_EQ(field.GetText(), u"6");

  // What is no digit leaves it as it was.
  auto& hex = AddEditor<CEditField>(ValueKind::kUInt8, 0xAB, NumberRange{0, 0xFF, 1, kHex});
  Type(u"g");
  EXPECT_EQ(hex.GetText(), u"AB");
  Type(u"c");
  EXPECT_EQ(hex.GetText(), u"C");
}

TEST_F(EditFieldTest, AStringKeepsToItsLengthsAndTakesNoControlCharacters) {
  auto& field = AddEditor<CEditField>(ValueKind::kString, u"ab", LengthLimits{2, 6});
  Type(u"\x01\x1b\n -cdef\r");
  EXPECT_THAT(TakeCommits(), ElementsAre(u"ab -cd"));
  Type(u"\b\b\b\b\b\r");
  EXPECT_THAT(TakeCommits(), IsEmpty());
  EXPECT_EQ(field.GetText(), u"ab -cd");
}

TEST_F(EditFieldTest, AStringThatCommitsOnChangeLeavesSteppingToTheApplication) {
  auto& field =
      AddEditor<CEditField>(ValueKind::kString, u"Auto", LengthLimits{0, 8}, kCommitOnChange);
  field.SetCallback([&](BoundRecord*, ControlReport&) {
    field.SetDisplayValue(input_flags == EditInputFlags::kMinus ? u"1.25" : u"wrong");
  });
  Press(u'-');
  EXPECT_EQ(field.GetText(), u"1.25");
  EXPECT_EQ(input_flags, EditInputFlags::kNone);
}

TEST_F(EditFieldTest, TheEndOfALongTextStaysInSight) {
  auto& field = AddEditor<CEditField>(ValueKind::kString, u"", LengthLimits{0, 60});
  Type(u"Far too many words for so narrow a box");
  const TextBox& box = field.GetTextView().GetTextBox();
  ASSERT_EQ(box.lines()[0].end, field.GetText().size());
  EXPECT_LT(box.lines()[0].pen.x + box.GetUnwrappedWidth(), field.GetContentView().GetWidth());
}

TEST_F(EditFieldTest, APasswordIsMaskedAndReportedKeyByKey) {
  auto& field = AddEditor<CEditField>(ValueKind::kPassword, u"", LengthLimits{0, 4});
  std::u16string heard;
  field.SetCallback([&](BoundRecord*, ControlReport& report) {
    reports.push_back(report);
    if (report.code == CallbackCode::kBackspace) return heard.pop_back();
    if (report.character == u'é') report.character = kRefusedCharacter;
    if (report.character != 0 && report.character != kRefusedCharacter) heard += report.character;
  });
  Type(u"aé+x\b1cd\r");
  EXPECT_EQ(heard, u"a+1c");
  EXPECT_EQ(field.GetTextView().GetText(), u"****");
  EXPECT_THAT(TakeCommits(), IsEmpty());

  takes_password_text = true;
  Press(u'\r');
  EXPECT_THAT(TakeCommits(), ElementsAre(u"a+1c"));

  const std::u16string_view storage = field.GetText();
  field.SetDisplayValue(u"");
  EXPECT_EQ(storage, std::u16string(4, u'\0'));

  // Nor is one shown that cannot be edited.
  EXPECT_EQ(AddEditor<CEditField>(ValueKind::kPassword, u"abc").GetTextView().GetText(), u"***");
  EXPECT_EQ(AddEditor<CMultiLineEdit>(ValueKind::kPassword, u"ab").GetTextView().GetText(), u"**");
}

TEST_F(MultiLineEditTest, EditsAtTheCaretAndHandsTheTextOverOnLeaving) {
  auto& box = AddEditor<CMultiLineEdit>(ValueKind::kString, u"11\n2222", LengthLimits{0, 12});
  Press(SCAN_LEFT);
  Press(u'\b');
  Press(SCAN_RIGHT);
  Press(SCAN_DOWN);
  Type(u"a\r");
  Press(SCAN_DOWN);
  Press(SCAN_UP);
  Type(u"bc\bdefg");
  Press(SCAN_ESC);
  ASSERT_EQ(box.GetText(), u"11\nbde2a\n222");
  EXPECT_EQ(box.GetDisplayValue(), u"11\n2222");

  const Point text = box.GetContentView().GetBounds().origin();
  Click(text + Point{9, 8});
  EXPECT_EQ(box.GetCaret(), 1U);
  EXPECT_EQ(window, EmbeddedInputMode::kText);
  Click(text + Point{9, 300});
  EXPECT_EQ(box.GetCaret(), 12U);

  Click(AddOther());
  EXPECT_EQ(box.GetDisplayValue(), u"11\nbde2a\n222");
  EXPECT_EQ(window, std::nullopt);
}

TEST_F(MultiLineEditTest, ATenthLineIsTakenBack) {
  auto& box = AddEditor<CMultiLineEdit>(ValueKind::kString, u"", LengthLimits{0, 99});
  Type(u"\r\r\r\r\r\r\r\ra\rb");
  EXPECT_EQ(box.GetText(), u"\n\n\n\n\n\n\n\nab");
  EXPECT_EQ(warnings, 1);

  // A text that came with too many can still be shortened.
  box.SetDisplayValue(std::u16string(12, u'\n'));
  Type(u"\bx");
  EXPECT_EQ(box.GetText(), std::u16string(11, u'\n'));
}

}  // namespace
}  // namespace orvo::test
