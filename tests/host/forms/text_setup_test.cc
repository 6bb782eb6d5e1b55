/*
 * Drives the text-mode setup with simulated keys, clicks and ticks on a fake firmware, and checks
 * the cached values, the focus and the characters on the console. The fixture publishes the forms
 * and starts a new application for each test; a test then goes to a question, sends it input and
 * reads back what is shown or stored. A dialog runs inside the handling of the key that opens it,
 * so its answer must be queued before that key is sent. Tests that change forms, variables or boot
 * options start the application again before they look at its pages.
 */
#include "tests/support/forms/text_setup.h"

#include "core/boot/cached_orders.h"
#include "core/boot/enumeration.h"
#include "core/engine/engine_state.h"
#include "core/engine/entry.h"
#include "core/hooks/hooks.h"
#include "core/passwords/password_encoding.h"
#include "core/setup_data/main_formset.h"
#include "core/strings/hii_strings.h"
#include "core/variables/variable_cache.h"
#include "forms/actions/setup_actions.h"
#include "forms/model/application_data.h"
#include "forms/questions/values.h"
#include "forms/seams/text_front_end.h"
#include "forms/text_setup/controls/menu_item_control.h"
#include "tests/host/forms/forms_test.h"
#include "tests/host/forms/neighbour.forms.h"
#include "tests/host/forms/shapes.forms.h"
#include "tests/support/boot_devices.h"

namespace orvo::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

constexpr EFI_FORM_ID kSecurityForm = 10022;

constexpr KeyData kEnter = Key(u'\r');

// The name must be in the table, because the result of the search is dereferenced as it is. The
// reference points into that table, not to a copy.
const EFI_GUID& VendorOf(std::u16string_view variable) {
  return std::ranges::find(text_mode_forms::kVariables, variable,
                           [](const auto& entry) { return std::u16string_view(entry.name); })
      ->guid;
}
constexpr KeyData kEscape = Key(SCAN_ESC);

// The hot key handlers capture nothing, so their count lives outside the fixture and SetUp puts it
// back to zero.
int g_hot_keys = 0;
// Escape is a hot key as well as the way back, so the count tells which of the two a press became.
// F3 releases the engine from within a key's handling, which the last test needs.
constexpr HotkeyEntry kHotkeys[] = {
    {SCAN_F1, [] { ++g_hot_keys; }},
    {SCAN_F3, [] { ReleaseEngineResources(EFI_SUCCESS); }},
    {SCAN_ESC, [] { ++g_hot_keys; }},
};

class TextSetupTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    Engine().PostKeyTimer.Close();
    Engine().PostState = PostState::kInSetup;
    g_hot_keys = 0;
    PublishTextSetupForms(firmware);
    Restart();
  }

  // The application goes first, while the firmware and forms of the base fixture still stand.
  void TearDown() override {
    TextMode().Destroy();
    FormsTest::TearDown();
  }

  // A failed assertion in here ends this function but not the test that called it.
  static void Restart() {
    TextMode().Destroy();
    ASSERT_EQ(StartTextSetup(kHotkeys), EFI_SUCCESS);
    App().Present();
  }

  static ApplicationObject& App() { return *TextApplication(); }

  static void Keys(std::initializer_list<KeyData> keys) {
    for (const KeyData& key : keys) Give(ActionData(key));
  }
  // Control characters stand for keys of their own: \r is Enter, \b is Backspace and \t is Tab.
  static void Keys(std::u16string_view text) {
    for (const char16_t character : text) Keys({Key(character)});
  }
  // The column comes first here, while the record takes the row first.
  static void Click(uint32_t column, uint32_t row, PointerButtons how = PointerButtons::kClick) {
    Give(ActionData(PointerRecord{row, column, how}));
  }

  // Gives the prompt's text as the string tables hold it, or an empty string when nothing has the
  // focus.
  static std::u16string Focused() {
    const SetupControl* control = App().CurrentPage()->main_frame().FocusedControl();
    return control ? TextOf(control->record().hii_handle, control->record().prompt) : u"";
  }

  // Down wraps from the last question to the first, so a prompt above the focus is reached too.
  // The limit of 100 presses ends the search for a prompt that cannot take the focus, and the
  // assertion then reports where it stopped.
  static void MoveTo(std::u16string_view prompt) {
    for (int left = 100; left > 0 && Focused() != prompt; --left) Keys({Key(SCAN_DOWN)});
    ASSERT_EQ(ToUtf8(Focused()), ToUtf8(prompt));
  }

  // Jumps straight to the page that holds the question, but walks to the question itself by keys.
  // It therefore fails for a question that is greyed out.
  static void GoTo(std::u16string_view prompt) {
    App().ShowPage(Control(prompt).page, PageChange::kMenuSwitch);
    App().Present();
    MoveTo(prompt);
  }

  // What stands right of the prompt in the main frame.
  std::string Shown(const std::string& prompt) const {
    for (size_t row = 0; row < firmware.console.size().rows; ++row) {
      std::string line = firmware.console.Row(row);
      // The two spaces on either side keep a prompt from matching inside a longer one, as "Tick"
      // would in "Ticks".
      const size_t start = line.find("  " + prompt + "  ");
      if (start == line.npos) continue;
      // This drops the leading spaces and the prompt. From "  Small   10   │" it leaves "   10
      // │", which the next steps cut down to "10".
      line = line.substr(start + prompt.size() + 2);
      line = line.substr(0, line.find("  │"));
      line.erase(0, line.find_first_not_of(' '));
      // For a blank value the search finds nothing, npos + 1 wraps to 0, and the result is an
      // empty string, unlike the text for a prompt that is not on the screen.
      return line.substr(0, line.find_last_not_of(' ') + 1);
    }
    return "(not shown)";
  }

  // Has the next dialog show the text, and answers it.
  void Expect(const std::string& text, std::u16string_view answer = u"\r") {
    // The check is queued ahead of the answer, so it runs when the dialog first waits for a key
    // and is still on the screen. Calls in a row line up for dialogs that follow one another.
    firmware.keyboard.WhenWaiting(
        {[this, text] { EXPECT_THAT(firmware.console.Text(), HasSubstr(text)); }});
    firmware.keyboard.TypeWhenWaiting(answer);
  }

  // A dialog that never opened leaves its answer unread, so this also proves that each expected
  // dialog came.
  bool AllAnswered() const { return firmware.keyboard.unread() == 0; }

  // One edit: the keys typed at the question, and the value it must show afterwards. A refused
  // edit must also bring up the range error, which Enter closes.
  struct EditCase {
    const char16_t* prompt;
    const char16_t* keys;
    const char* shown;
    bool refused = false;
  };

  // Each goes on from where the one before it ended.
  void CheckEdits(std::initializer_list<EditCase> cases) {
    for (const auto& [prompt, keys, shown, refused] : cases) {
      GoTo(prompt);
      // This must come before the keys, since the error box waits for its answer while they are
      // being handled.
      if (refused) Expect("Invalid Input Range");
      Keys(keys);
      EXPECT_EQ(Shown(ToUtf8(prompt)), shown) << ToUtf8(keys);
      EXPECT_TRUE(AllAnswered());
    }
  }
};

// A step at the end of the range stays there: 9 and two steps up give 10. In Offset a leading
// minus would be a step, so the entry is opened with a 1 that is erased again before the sign is
// typed. The last number for Huge is 2 to the 64th plus 1, which would come out as 1 if the
// overflow went unnoticed.
TEST_F(TextSetupTest, NumbersAreTypedAndSteppedWithinTheirRange) {
  Set(u"Gate", 1);
  CheckEdits({
      {u"Small", u"9\r++", "10"},
      {u"Small", u"11\r", "10", true},
      {u"Small", u"\b\b\r-", "1"},
      {u"Offset", u"--", "-20"},
      {u"Offset", u"1\b-100\r-", "-100"},
      {u"Offset", u"1\b-101\r", "-100", true},
      {u"Huge", u"18446744073709551615\r", "18446744073709551615"},
      {u"Huge", u"18446744073709551617\r", "18446744073709551615", true},
  });
  // The value is kept in 16 bits as two's complement: 65536 - 100 = 0xFF9C.
  EXPECT_EQ(Value(u"Offset"), 0xFF9C);

  // No Enter is typed: moving the focus away is what stores the 7.
  Keys({Key(u'7'), Key(SCAN_UP)});
  EXPECT_EQ(Value(u"Huge"), 7);
  EXPECT_EQ(Focused(), u"Offset");
}

// The options differ above bit 15: cut to 16 bits, 0x20000 and 0x30000 would both be 0. That makes
// a value handled at less than full width show up.
TEST_F(TextSetupTest, AChoiceWrapsAndAStrayValueBecomesTheDefaultAtFullWidth) {
  Set(u"Wide", 0x7777'7777);
  GoTo(u"Wide");
  // Merely showing the page replaces a value that matches no option. That correction does not
  // touch the flag checked next, while the user's own steps below set it.
  EXPECT_EQ(Value(u"Wide"), 0x20000);
  EXPECT_FALSE(Engine().DefaultsLoadedFlag);
  Keys(u"++");
  EXPECT_EQ(Value(u"Wide"), 0x10001);
  EXPECT_TRUE(Engine().DefaultsLoadedFlag);

  const std::string before = firmware.console.Text();
  // The open list keeps F1 and Escape to itself, and closing it by Escape restores each character
  // it covered and leaves the value as it was.
  Keys({kEnter, Key(SCAN_DOWN), Key(SCAN_F1), kEscape});
  EXPECT_EQ(firmware.console.Text(), before);
  EXPECT_EQ(g_hot_keys, 0);
  Keys({kEnter, Key(SCAN_UP), kEnter});
  EXPECT_EQ(Value(u"Wide"), 0x30000);

  // The list is still open when the changes are discarded, and the control must not stay in its
  // edit.
  Keys({kEnter});
  DiscardChanges();
  EXPECT_FALSE(PageHasControlInEdit(*App().CurrentPage()));
}

TEST_F(TextSetupTest, AnOrderedListIsReorderedByKeysAndByDragging) {
  GoTo(u"Order");
  // The first item goes to the end in two steps down, and the third step has no further effect.
  // The lowest byte is the top of the list, so 0x010302 reads 2, 3, 1.
  Keys(u"\r+---\r");
  EXPECT_EQ(Value(u"Order"), 0x010302);
  // Escape gives up the move made since the list was opened.
  Keys({kEnter, Key(u'-'), kEscape});
  EXPECT_EQ(Value(u"Order"), 0x010302);

  Keys({kEnter});
  constexpr uint32_t kFirstRow = 14;
  // Records with the button held, not clicks, make up the drag across the rows.
  Click(50, kFirstRow + 2, PointerButtons::kPrimary);
  Click(50, kFirstRow, PointerButtons::kPrimary);
  Click(50, kFirstRow + 1, PointerButtons::kPrimary);
  Keys({kEnter});
  // Against 0x010302 the two low bytes have changed places and the high one has stayed.
  EXPECT_EQ(Value(u"Order"), 0x010203);
}

// A step wraps within its own field and the weekday follows. From the 1st, a step down gives the
// 29th, since 2024 is a leap year; the change to 2023 then brings the day down to the 28th. In the
// time, the hour goes from 23 to 0, and the minute from 0 to 59 without taking anything from the
// hour.
TEST_F(TextSetupTest, ADateOrTimeAlwaysEndsUpValid) {
  CheckEdits({
      {u"Day", u"+", "[Thursday 02/01/2024]"},
      {u"Day", u"\t-", "[Thursday 02/29/2024]"},
      {u"Day", u"30\t", "[Thursday 02/29/2024]", true},
      {u"Day", u"\t92023\r", "[Tuesday 02/28/2023]"},
      {u"Day", u"13\r", "[Tuesday 02/28/2023]", true},
      {u"Alarm", u"+\t-", "[00:59:00]"},
      {u"Alarm", u"60\r", "[00:59:00]", true},
  });
  // Escape drops a digit that has been typed but not entered.
  Keys({Key(u'5'), kEscape});
  EXPECT_EQ(Shown("Alarm"), "[00:59:00]");
}

TEST_F(TextSetupTest, AShortTextAndAValueThatTheDriverRefusesChangeNothing) {
  GoTo(u"Name");
  // Backspace leaves "ab", which is too short. Both dialogs are queued first because the one Enter
  // below leads through both.
  Expect("abc", u"\b\r");
  Expect("Invalid Input Range");
  Keys({kEnter});
  EXPECT_EQ(Shown("Name"), "abc");

  GoTo(u"Level");
  Keys(u"13\r");
  EXPECT_EQ(Shown("Level"), "3");
  Keys(u"99\r");
  // The entry went into Level, but the value looked at is that of Mirror, which then keeps its 50
  // when 1 is typed into it.
  EXPECT_EQ(Shown("Mirror"), "50");
  MoveTo(u"Mirror");
  Keys(u"1\r");
  EXPECT_EQ(Shown("Mirror"), "50");
}

TEST_F(TextSetupTest, TheQuestionsOfAVariableThatCouldNotBeReadAreGreyedAndPassedBy) {
  const VariableName kinds{u"TextKinds", VendorOf(u"TextKinds")};
  // The variable is stored before it is broken, so that it exists and it is the reading that
  // fails. Loading the cache still succeeds as a whole.
  firmware.variables.Set(kinds, kStoredRuntime, Bytes(64, 1));
  firmware.variables.Break(kinds);
  ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);
  ASSERT_TRUE(IsUnreadVariable(Control(u"Huge").variable));
  Restart();
  // GoTo would fail here, since it walks to the question and this one cannot take the focus.
  App().ShowPage(Control(u"Wide").page, PageChange::kMenuSwitch);
  App().Present();

  // The focus goes down the page from its first row, and comes only to what leads on.
  std::vector<std::u16string> focused;
  // The key is sent after each look, so the first entry is where the focus stood when the page
  // opened.
  for (int key = 0; key < 12; ++key, Keys({Key(SCAN_DOWN)})) focused.push_back(Focused());
  for (const char16_t* prompt : {u"Wide", u"Gate", u"Order", u"Offset", u"Huge", u"Name", u"Day"}) {
    EXPECT_THAT(focused, Not(Contains(std::u16string(prompt)))) << ToUtf8(prompt);
  }
  EXPECT_THAT(focused, Contains(std::u16string(u"Bounds")));

  // And it is drawn dimmed, as a grayed-out question is.
  const auto [columns, rows] = firmware.console.size();
  std::optional<uint8_t> drawn;
  for (size_t row = 0; row < rows && !drawn; ++row) {
    std::u16string line;
    // The line is built with one character for each cell, so that a place in it is also a column
    // on the screen.
    for (size_t column = 0; column < columns; ++column) {
      line += firmware.console.At(column, row).character;
    }
    if (const size_t at = line.find(u" Huge "); at != line.npos) {
      // The match starts at the space before the prompt, so the next cell holds its first letter.
      drawn = firmware.console.At(at + 1, row).attribute;
    }
  }
  ASSERT_TRUE(drawn.has_value());
  // The low four bits of a console attribute are the foreground colour.
  EXPECT_EQ(*drawn & 0x0F, EFI_DARKGRAY);
}

TEST_F(TextSetupTest, APasswordNeedsTheOldOneAndAConfirmation) {
  // Queues all the dialogs, opens the first with Enter and tells whether a password is set at the
  // end. The result is the state afterwards, not whether the attempt was accepted.
  const auto attempt = [&](std::vector<std::pair<const char*, const char16_t*>> dialogs) {
    for (const auto& [text, answer] : dialogs) Expect(text, answer);
    Keys({kEnter});
    EXPECT_TRUE(AllAnswered());
    return PasswordControlHasValue(Control(u"Administrator Password"));
  };
  App().ShowPage(FindPageByFormsetAndForm(MAIN_SETUP_FORMSET_GUID, kSecurityForm)->number,
                 PageChange::kPageChange);
  App().Present();
  const ControlRecord question = App().CurrentPage()->main_frame().FocusedControl()->record();
  // The attempts type at whatever has the focus, so it must be a password question.
  ASSERT_EQ(question.type, ControlType::kPassword);

  EXPECT_FALSE(attempt({{"Create New", u"ab\r"}, {"Invalid Input Range", u"\r"}}));
  EXPECT_FALSE(attempt({{"Create New", u"abc\r"}, {"Confirm", u"abd\r"}, {"Invalid Pass", u"\r"}}));
  // The confirmation is compared without regard to case. The attempt before it failed because
  // "abd" differs from "abc".
  EXPECT_TRUE(attempt({{"Create New", u"abc\r"}, {"Confirm", u"ABC\r"}}));
  // The cached variable holds the encoded form, as wide as the question's field, and not the typed
  // text.
  EXPECT_TRUE(
      SameBytes(Clip(CachedBytes(question.variable), question.value_offset, question.value_width),
                DuplicateEncodedPassword(u"abc", question.value_width).view()));
  // An empty entry does not pass for the old password, so the password stays. With the right one,
  // an empty new password and a confirmation clear it.
  EXPECT_TRUE(attempt({{"Enter Current", u"\r"}, {"Invalid Password", u"\r"}}));
  EXPECT_FALSE(attempt({{"Enter Current", u"abc\r"}, {"Create New", u"\r"}, {"Clear Old", u"\r"}}));
}

TEST_F(TextSetupTest, ALongFormScrollsAndWrapsOnEitherScreen) {
  // The number counts the lines of the main frame, not of the screen. The arrows of the scroll bar
  // stand in rows 3 and 2 + rows, so the lower one is in row 27 and then in row 21.
  for (const size_t rows : {25, 19}) {
    GoTo(u"First of a");
    const size_t bar = rows == 25 ? 65 : 52;
    EXPECT_EQ(firmware.console.At(bar, 3).character, u'▲');
    EXPECT_EQ(firmware.console.At(bar, 4).character, u'█');
    EXPECT_EQ(firmware.console.At(bar, 2 + rows).character, u'▼');
    // Up from the first question wraps to the last. The text below that question must come into
    // sight with it, and the bar's block must reach the row above the lower arrow.
    Keys({Key(SCAN_UP)});
    EXPECT_EQ(Focused(), u"Last of g");
    EXPECT_THAT(firmware.console.Row(2 + rows), HasSubstr("The end"));
    EXPECT_EQ(firmware.console.At(bar, 1 + rows).character, u'█');
    Keys({Key(SCAN_DOWN)});
    EXPECT_EQ(Focused(), u"First of a");
    Keys({Key(SCAN_PAGE_DOWN), Key(SCAN_HOME)});
    // Home also brings back the heading above the first question, which cannot take the focus
    // itself.
    EXPECT_THAT(firmware.console.Row(3), HasSubstr("Group a"));

    // The next pass runs on a screen of 80 by 25, and the restart lays the pages out for it.
    firmware.console.SetModes({{80, 25}});
    Restart();
  }
}

TEST_F(TextSetupTest, EscapeFollowsTheHistoryUnlessThePageIsInconsistent) {
  GoTo(u"Bounds");
  Keys({kEnter, Key(SCAN_DOWN), Key(u'0'), kEnter});
  // Going back, a hot key and moving on are all held up while High is below Low. The focus stays
  // where the value can be mended.
  Keys({kEscape, Key(SCAN_F1), Key(SCAN_DOWN)});
  EXPECT_EQ(boxes, std::vector<std::string>(3, "Inconsistency error: High is below Low."));
  EXPECT_EQ(Focused(), u"High");

  // Moving down stores the 5, which settles the inconsistency, so the link can be followed.
  Keys({Key(u'5'), Key(SCAN_DOWN), kEnter});
  EXPECT_EQ(Focused(), u"First of a");
  Keys({kEscape});
  EXPECT_EQ(Focused(), u"Shortcut");
  // This link leads to a certain question on the long form and not to its first one. Escape
  // returns to the link that was followed.
  Keys({Key(SCAN_DOWN), kEnter});
  EXPECT_EQ(Focused(), u"Last of g");
  Keys({kEscape, kEscape});
  EXPECT_EQ(Focused(), u"Bounds");
  EXPECT_EQ(g_hot_keys, 0);

  App().ShowStartPage();
  // The start page has no history, so Escape falls through to its hot key. With the plain F1 that
  // makes two, as F1 with Alt does not count.
  Keys({kEscape, Key(SCAN_F1), Key(SCAN_F1, EFI_LEFT_ALT_PRESSED)});
  EXPECT_EQ(g_hot_keys, 2);
}

TEST_F(TextSetupTest, PagesFollowWhatTheirDriverDoesAndAsks) {
  GoTo(u"Tick");
  Keys({kEnter});
  // Ticks are given by hand, so the test waits for no timer.
  Give(ActionData(Ticks{1}));
  EXPECT_EQ(Shown("Ticks"), "1");

  GoTo(u"Floor");
  Keys(u"4\r");
  MoveTo(u"Apply and Leave");
  SampleLog();
  Keys({kEnter});
  EXPECT_THAT(SampleLog(), Contains(HasSubstr("route")));
  EXPECT_EQ(App().page_number(), Control(u"Tick").page);

  MoveTo(u"Add Forms");
  Keys({kEnter});
  // The reference points into the page table, so it is used only before the forms are taken away
  // again.
  const PageRecord& added = Tables().pages.back();
  ASSERT_EQ(added.hii_handle, sample->extra_forms());
  ASSERT_TRUE(App().ShowPage(added.number, PageChange::kPageChange));
  // The page on the screen loses its forms. The next tick must move to the adoption page instead
  // of ending the setup.
  sample->RemoveExtraForms();
  Give(ActionData(Ticks{1}));
  EXPECT_EQ(App().page_number(), AppData().adoption_page);
  EXPECT_FALSE(App().exit_requested());
}

// The row boots the entry of its condition, of which there is none, and then tries its paths.
TEST_F(TextSetupTest, ARowThatBootsNowTriesItsPathsWhenTheBootFails) {
  SpecialControlRecord special{.guid = VendorOf(u"TextBuiltIn"),
                               .flags = {.has_kind = 1, .boots_path = 1},
                               .kind = SpecialKind::kBootNow};
  // The paths are parted by a bar and tried in turn: there is no file "gone", so "fallback" is
  // started. The last element is left out of the copy to keep a terminator.
  std::u16string_view(u"gone|fallback").copy(special.paths.data(), special.paths.size() - 1);
  // The tables are shared by the whole process, so the row added here is taken out again below,
  // before the result is checked. It must be in place before the restart.
  auto& specials = const_cast<SetupDataBlob&>(BuildTimeData()).special_controls;
  specials.push_back(special);
  FakeDisks disks;
  const DevicePath volume = PathOf({{kSataNode, {1, 0}}, PartitionNode(1)});
  ProvideFileSystem(disks.Add(volume));
  bool started = false;
  firmware.images.Add(
      ConcatDevicePaths(volume.view(), PathOf({FileNode(u"fallback")}).view()).view(), [&started] {
        started = true;
        return EFI_SUCCESS;
      });
  Restart();
  GoTo(u"Start the Built-in Program");
  Keys({kEnter});
  specials.pop_back();
  EXPECT_TRUE(started);
}

TEST_F(TextSetupTest, BootOptionsAreMovedAndDeleted) {
  for (const uint16_t number : {1, 2, 3}) SetBootOption(number);
  SetOrder(BootOptions().variables.order, {1, 2, 3});
  EnumerateLoadOptions();
  Restart();
  WriteCachedValue(var::kDeleteBootRows, 0, BytesOf(uint16_t{1}));
  App().ShowPage(FindPageByFormsetAndForm(MAIN_SETUP_FORMSET_GUID, main_form::kBoot)->number,
                 PageChange::kMenuSwitch);
  App().Present();
  MoveTo(u"Boot Option #1");
  // Steps past either end change nothing, and the focus stays on its row while the options move.
  // From 1, 2, 3 the first step down gives 2, 1, 3 and the one on the second row gives 2, 3, 1.
  Keys({Key(u'+'), Key(u'-'), Key(SCAN_DOWN), Key(u'-'), Key(SCAN_DOWN), Key(u'-')});
  EXPECT_THAT(CachedOrder(BootOptions()), ElementsAre(2, 3, 1));

  MoveTo(u"Delete Boot Option");
  Keys({kEnter});
  // The first Enter deletes nothing yet.
  EXPECT_EQ(BootOptions().records.size(), 3);
  Keys({kEnter, Key(SCAN_DOWN), kEnter, kEscape});
  EXPECT_THAT(CachedOrder(BootOptions()), ElementsAre(2, 3));
  // Two options are left, so the third row must be gone as well.
  EXPECT_EQ(Shown("Boot Option #3"), "(not shown)");
}

TEST_F(TextSetupTest, ALegacyGroupsLinkShowsItsDevicesWhichCanBeMoved) {
  const FakeLegacyBios bios({BBS_CDROM, BBS_HARDDISK, BBS_HARDDISK});
  SetLegacyOption(1, BBS_CDROM);
  SetLegacyOption(2, BBS_HARDDISK);
  SetOrder(BootOptions().variables.order, {1, 2});
  // The numbers are places in the device list above: 0 is the CD-ROM, 1 and 2 are the hard disks.
  SetLegacyGroups({{BBS_CDROM, {0}}, {BBS_HARDDISK, {1, 2}}});
  EnumerateLoadOptions();
  Restart();
  App().ShowPage(FindPageByFormsetAndForm(MAIN_SETUP_FORMSET_GUID, main_form::kBoot)->number,
                 PageChange::kMenuSwitch);
  App().Present();
  MoveTo(u"Hard Drive BBS Priorities");
  Keys({kEnter});
  EXPECT_THAT(Shown(ToUtf8(Focused())), HasSubstr("USB 1"));
  // The device moves down while the focus stays on the first row, so the same row now shows the
  // other disk. In the stored order the CD-ROM's group is untouched.
  Keys(u"-");
  EXPECT_THAT(Shown(ToUtf8(Focused())), HasSubstr("USB 2"));
  EXPECT_THAT(GroupEntries(CachedBytes(var::kLegacyDevOrder)),
              ElementsAre(Numbers{0}, Numbers{2, 1}));
}

TEST_F(TextSetupTest, AModalPageTakesNoEscapeAndNoHotKey) {
  firmware.hii.Add(shapes_forms::kPackageList, nullptr);
  Restart();
  GoTo(u"To a later form");
  // Enter opens the modal page, and the three keys after it must have no effect.
  Keys({kEnter, kEscape, Key(SCAN_F1), Key(SCAN_RIGHT)});
  EXPECT_EQ(App().page_number(), Control(u"Back up").page);
  EXPECT_EQ(g_hot_keys, 0);
  MoveTo(u"Back up");
  Keys({kEnter, Key(SCAN_F1)});
  // The earlier F1 was dropped and not kept for later, so only the one pressed after leaving
  // counts.
  EXPECT_EQ(g_hot_keys, 1);
}

TEST_F(TextSetupTest, ALiveActionCallsItsDriverAtEachTick) {
  // Both are static because the callback is a plain function pointer, which cannot capture them.
  static int calls = 0;
  static EFI_HII_CONFIG_ACCESS_PROTOCOL access{
      .Callback = [](EFI_HII_CONFIG_ACCESS_PROTOCOL*, EFI_BROWSER_ACTION action, EFI_QUESTION_ID,
                     uint8_t, void*, EFI_BROWSER_ACTION_REQUEST*) EFIAPI {
        calls += action == EFI_BROWSER_ACTION_CHANGING;
        return EFI_SUCCESS;
      }};
  firmware.hii.Add(neighbour_forms::kPackageList, firmware.protocols.Provide(&access));
  Restart();
  GoTo(u"Live");
  // Calls made on the way to the page are left out of the count.
  calls = 0;
  Give(ActionData(Ticks{1}));
  Give(ActionData(Ticks{1}));
  EXPECT_EQ(calls, 2);
}

TEST_F(TextSetupTest, TabsAndHelpThatDoNotFitScroll) {
  const auto bar = [this] { return firmware.console.Row(1); };
  for (const PageNumber tab : MenuPages()) {
    const PageRecord& page = *GetPageByIndex(tab);
    SetStringAllLanguages(page.hii_handle, page.title, std::u16string(30, u'T'));
  }
  App().ShowStartPage();
  App().Present();
  // The titles are too wide to fit together, so an arrow marks the side on which more tabs follow.
  // Left from the first tab wraps to the last, which turns the marks round.
  EXPECT_TRUE(bar().find("◄") == std::string::npos && bar().ends_with("►")) << bar();
  Keys({Key(SCAN_LEFT)});
  EXPECT_TRUE(bar().starts_with("◄") && bar().find("►") == std::string::npos) << bar();

  const ControlRecord& gate = Control(u"Gate");
  // The help is twelve lines long, more than its area shows at once.
  SetStringAllLanguages(gate.hii_handle, gate.help, u"Top" + std::u16string(11, u'\n') + u"Bottom");
  GoTo(u"Gate");
  EXPECT_THAT(firmware.console.Text(), Not(HasSubstr("Bottom")));
  Keys(u"m");
  EXPECT_THAT(firmware.console.Text(), AllOf(HasSubstr("Bottom"), Not(HasSubstr("Top"))));
}

TEST_F(TextSetupTest, ClicksOnTheLegendAct) {
  // No answer is queued, because no dialog may open here. The same button at column 10 asks
  // whether to quit.
  Click(66, 10, PointerButtons::kSecondary);
  Expect("Scroll help area");
  Click(70, 20);
  // The value is moved off its default of 1, so that loading the defaults can be seen.
  Set(u"Low", 3);
  Expect("Load Optimized Defaults?");
  Click(70, 22);
  EXPECT_EQ(Value(u"Low"), 1);
  EXPECT_FALSE(App().exit_requested());
  Expect("Quit without saving?");
  Click(10, 10, PointerButtons::kSecondary);
  EXPECT_TRUE(App().exit_requested());
}

TEST_F(TextSetupTest, TheGraphicalSetupTakesNumbersAndDatesAway) {
  GoTo(u"Huge");
  CallHook(HOOK_SETUP_PAGES_INIT);
  // The focus was on Huge when the hook took it away, so these keys must not reach its value.
  Keys(u"5\r");
  EXPECT_EQ(Value(u"Huge"), 0);
  EXPECT_EQ(Shown("Huge"), "(not shown)");
  EXPECT_EQ(Shown("Day"), "(not shown)");
  MoveTo(u"Alarm");
  Click(0, App().CurrentPage()->main_frame().FocusedControl()->area().row);
  // After the click a step changes the minute, while a row just reached by keys starts with the
  // hour.
  Keys(u"+");
  EXPECT_EQ(Shown("Alarm"), "[23:01:00]");
}

TEST_F(TextSetupTest, TheReleaseEndsItEvenFromItsOwnLoopButNotFromAnInnerSetup) {
  App().RequestExit();
  Engine().PostEndNesting = 3;
  // At this nesting the application survives the call and its request to exit is withdrawn.
  TextMode().Destroy();
  ASSERT_TRUE(TextMode().Exists());
  EXPECT_FALSE(App().exit_requested());

  Engine().PostEndNesting = 1;
  // The key is read by the application's own loop, so the application is destroyed while that loop
  // is still running. The loop must then return, and the fixture's front end must be back in
  // place.
  firmware.keyboard.WhenWaiting({Key(SCAN_F3)});
  RunTextApplication();
  EXPECT_EQ(TextApplication(), nullptr);
  EXPECT_EQ(&FrontEnd(), &front_end);
}

}  // namespace
}  // namespace orvo::test
