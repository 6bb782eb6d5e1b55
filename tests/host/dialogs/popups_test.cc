/*
 * Drives the popup menu and the popup of input fields with scripted keys and checks the returned
 * status, the caller's data and the text screen. Each fixture's Run hands its own vector to the
 * dialog, so a test fills items or fields first, scripts its keys and then runs. Steps such as
 * Sees and SeesHighlighted stand among the keys and look at the screen while the dialog is still
 * open.
 */
#include "core/dialogs/popup_menu.h"
#include "core/dialogs/selection_popup.h"
#include "core/strings/format.h"
#include "tests/host/dialogs/dialog_test.h"

namespace orvo::test {
namespace {

using enum PopupItemState;
using testing::ElementsAre;

class PopupMenuTest : public DialogTest {
 protected:
  EFI_STATUS Run(const Steps& steps) {
    Script(steps);
    return TextPopupMenu(nullptr, Add(u"Title"), Add(u"Help\r\nMore"), items.data(), items.size(),
                         &index);
  }

  std::vector<PopupMenuItem> items;
  uint16_t index = 0;
};

TEST_F(PopupMenuTest, StepsOverWhatCannotBeChosenAndAnswersInTheCallersNumbers) {
  const EFI_STRING_ID twin = Add(u"Twin");
  items = {{.text = PopupMenuItem::kNotShown},
           {.text = PopupMenuItem::kSeparator},
           {.text = twin},
           {.text = Add(u"Off"), .state = kDisabled},
           {.text = twin},
           {.text = Add(u"Last")}};
  FillScreen();
  const std::string before = firmware.console.Text();
  // Item 3 is disabled, so the selection begins at 2, the first that can be chosen. Up wraps from
  // there to 5, and the two Downs go to 2 and, past 3, to 4.
  index = 3;
  EXPECT_EQ(Run({kUp, SeesHighlighted("Last"), kDown, kDown, Key(SCAN_PAGE_DOWN), kEnter}),
            EFI_SUCCESS);
  EXPECT_EQ(index, 4);
  EXPECT_EQ(firmware.console.Text(), before);

  // Far past the six items, which also falls back to 2. That number is written to index even
  // though Escape gives EFI_ABORTED.
  index = 1000;
  ClearTextScreen();
  const auto sees_it = [this] {
    // The second rule under the title is item 1, the separator; item 0 takes no row.
    EXPECT_THAT(Picture(), ElementsAre("┌──────────────┐", "│    Title     │", "├──────────────┤",
                                       "├──────────────┤", "│ Twin         │", "│ Off          │",
                                       "│ Twin         │", "│ Last         │", "├──────────────┤",
                                       "│     Help     │", "│     More     │", "└──────────────┘"));
  };
  EXPECT_EQ(Run({sees_it, kEscape}), EFI_ABORTED);
  EXPECT_EQ(index, 2);
}

TEST_F(PopupMenuTest, AMenuWithNothingToChooseDoesNotHang) {
  items = {{.text = Add(u"A"), .state = kDisabled}, {.text = PopupMenuItem::kSeparator}};
  EXPECT_EQ(Run({kUp, kDown, kEnter, kEscape}), EFI_ABORTED);
  items = {{.text = PopupMenuItem::kNotShown}, {.text = Add(u"B"), .state = kHidden}};
  // Nothing is left to draw, so the call returns without waiting for a key.
  EXPECT_EQ(Run({}), EFI_UNSUPPORTED);
}

TEST_F(PopupMenuTest, HotKeysChooseAndThoseOfHiddenItemsReplaceEscape) {
  items = {{.text = Add(u"A")},
           {.text = Add(u"Key only"), .hot_key = {SCAN_F2}, .state = kHotKeyOnly},
           {.text = Add(u"B"), .hot_key = {.character = u'b'}},
           {.text = Add(u"Hidden"), .hot_key = {SCAN_F3}, .state = kHidden}};
  EXPECT_EQ(Run({Key(SCAN_F2)}), EFI_SUCCESS);
  EXPECT_EQ(index, 1);
  // Alt+b is not the hot key b: the first key is passed over and the second chooses item 2.
  EXPECT_EQ(Run({Key(u'b', EFI_LEFT_ALT_PRESSED), Key(u'b')}), EFI_SUCCESS);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(Run({kEscape, Key(SCAN_F3)}), EFI_ABORTED);
}

void EFIAPI DisableItself(void* items, void*, uint16_t* index, void*) {
  static_cast<PopupMenuItem*>(items)[*index].state = kDisabled;
}

TEST_F(PopupMenuTest, ACallbackKeepsTheMenuOpenAndMayChangeIt) {
  items = {
      {.text = Add(u"A")}, {.text = Add(u"Once"), .callback = DisableItself}, {.text = Add(u"C")}};
  items[1].context = items.data();
  // Enter on item 1 runs the callback, which disables that item, so the highlight goes on to C at
  // 2. Up then skips 1, and Enter answers 0.
  EXPECT_EQ(Run({kDown, kEnter, SeesHighlighted("C"), kUp, kEnter}), EFI_SUCCESS);
  EXPECT_EQ(index, 0);
  EXPECT_THAT(Picture(), testing::IsEmpty());
}

TEST_F(PopupMenuTest, ALongMenuStartsWithItsSelectionInView) {
  for (int i = 0; i < 60; ++i) items.push_back({.text = Add(FormatWideUnbounded(u"<%d>", i))});
  for (const uint16_t start : {18, 19, 30, 50, 59}) {
    index = start;
    Run({SeesHighlighted("<" + std::to_string(start) + ">"), Sees("█"), kEnter});
  }
}

// Answers nonzero when the character may be added to the text so far. Of "..x." it lets ".x"
// through, as each later dot is already there. It refuses everything for fields 0 and 1, so these
// must be filtered by their input kind without asking it.
uint8_t EFIAPI NoRepeats(uint16_t field, char16_t character, const char16_t* text) {
  return field == 2 && std::u16string_view(text).find(character) == std::u16string_view::npos;
}

class SelectionPopupTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    fields = {
        {.prompt = Add(u"Digits"), .max_length = 3, .input = FieldInput::kDigits, .value = digits},
        {.prompt = Add(u"Secret"),
         .max_length = 5,
         .input = FieldInput::kLettersAndDigits,
         .masked = 1,
         .value = secret},
        {.prompt = Add(u"Own"), .max_length = 4, .input = FieldInput::kValidated, .value = own}};
  }

  EFI_STATUS Run() {
    return TextSelectionPopup(OwnPackage(), Add(u"Fields"), fields.data(), fields.size(),
                              NoRepeats);
  }

  char16_t digits[4] = u"1";
  char16_t secret[6] = u"";
  char16_t own[5] = u"";
  std::vector<PopupFieldItem> fields;
};

TEST_F(SelectionPopupTest, FiltersEachFieldAndStoresOnlyWhenAccepted) {
  firmware.keyboard.TypeWhenWaiting(u"23\t4");
  Script({kEscape});
  EXPECT_EQ(Run(), EFI_ABORTED);
  EXPECT_EQ(ToUtf8(digits), "1");

  // Digits drops a and !, grows from 1 to 123 and has no room for 4. Secret drops # and -. Home
  // then returns to the first field, where the backspace makes 12, and End goes to the last, where
  // Enter accepts.
  firmware.keyboard.TypeWhenWaiting(u"a!234\rp#w-7\r..x.");
  Script({Sees("Secret  [***  ]"), Key(SCAN_HOME), Key(u'\b'), Key(SCAN_END), kEnter});
  const ScopedTpl level(TPL_CALLBACK);
  EXPECT_EQ(Run(), EFI_SUCCESS);
  EXPECT_EQ(firmware.events.tpl(), TPL_CALLBACK);
  EXPECT_THAT((std::vector{ToUtf8(digits), ToUtf8(secret), ToUtf8(own)}),
              ElementsAre("12", "pw7", ".x"));
  EXPECT_THAT(Picture(), testing::IsEmpty());
  EXPECT_FALSE(firmware.console.mode().CursorVisible);
}

// On an 80 x 25 console: the widest prompt and field that fit, and the most fields.
TEST_F(SelectionPopupTest, TakesAllTheRoomThatItsFrameLeaves) {
  SetScreenGeometry({80, 25});
  ClearTextScreen();
  char16_t value[64] = u"";
  const PopupFieldItem wide = {.prompt = Add(u"Digits"), .value = value};
  // With the six letters of the prompt, 60 columns of field leave 14 of the 80 for the rest; 21
  // fields leave 4 of the 25 rows.
  const struct {
    uint8_t max_length;
    size_t count;
    EFI_STATUS result;
  } cases[] = {
      {60, 1, EFI_ABORTED},
      {61, 1, EFI_UNSUPPORTED},
      {4, 21, EFI_ABORTED},
      {4, 22, EFI_UNSUPPORTED},
  };
  for (const auto& [max_length, count, result] : cases) {
    fields.assign(count, wide);
    for (PopupFieldItem& field : fields) field.max_length = max_length;
    if (result == EFI_ABORTED) Script({kEscape});
    EXPECT_EQ(Run(), result) << int{max_length} << " x " << count;
  }
}

TEST_F(SelectionPopupTest, RefusesWhatItCannotShow) {
  fields[0].max_length = 200;
  EXPECT_EQ(Run(), EFI_UNSUPPORTED);
  // The length is still too great, so the null pointer must be looked for first.
  fields[0].value = nullptr;
  EXPECT_EQ(Run(), EFI_INVALID_PARAMETER);
}

}  // namespace
}  // namespace orvo::test
