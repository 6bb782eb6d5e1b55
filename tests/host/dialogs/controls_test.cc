// The input of the text mode, and what its controls do beyond the dialogs' use of them.
#include "core/hooks/hooks.h"
#include "core/input/key_reader.h"
#include "core/strings/format.h"
#include "core/text_ui/label_control.h"
#include "core/text_ui/popup_edit_control.h"
#include "core/text_ui/popup_select_control.h"
#include "tests/host/dialogs/dialog_test.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;
using ControlsTest = DialogTest;

void Feed(SetupObject& object, std::initializer_list<KeyData> keys) {
  for (const KeyData& key : keys) {
    ActionData action(key);
    object.HandleAction(action);
  }
  object.Draw();
  FlushTextScreen();
}

TEST_F(ControlsTest, AKeyIsAwaitedBrieflyAtAnyLevelAndWhatFollowsItIsDropped) {
  for (const EFI_TPL tpl : {TPL_APPLICATION, TPL_CALLBACK}) {
    const ScopedTpl level(tpl);
    KeyData key;
    const uint64_t start = firmware.events.now();
    EXPECT_EQ(ReadKeyWithTimeout(key), EFI_NOT_READY);
    EXPECT_GE(firmware.events.now() - start, Milliseconds(50));

    firmware.keyboard.PressAfter(Milliseconds(10), Key(u'a'));
    firmware.keyboard.PressAfter(Milliseconds(10), Key(u'b'));
    EXPECT_EQ(ReadKeyWithTimeout(key), EFI_SUCCESS);
    EXPECT_EQ(key.character, u'a');
    firmware.keyboard.Press({.toggle_state = EFI_KEY_STATE_EXPOSED});
    EXPECT_EQ(ReadKeyWithTimeout(key), EFI_NOT_READY);
  }
}

TEST_F(ControlsTest, TicksAddUpAndAnActionStaysUntilItIsCleared) {
  ActionReader reader;
  firmware.events.Advance(Milliseconds(350));
  firmware.keyboard.Press(kEnter);
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(reader.GetAction(), EFI_SUCCESS);
    EXPECT_EQ(reader.action().ticks()->count, 3);
  }
  reader.ClearAction();
  reader.GetAction();
  EXPECT_EQ(reader.action().Meaning(), KeyAction::kEnter);
}

size_t g_rejected;
void CountRejected() { ++g_rejected; }

TEST_F(ControlsTest, AnEntryUndoesToItsLastEnterAndRejectsWhatItCannotTake) {
  static constexpr HookEntry kHooks[] = {kOn<HOOK_KEY_REJECTED, CountRejected>};
  BindHookTable(kHooks);
  g_rejected = 0;
  PopupEditControl edit;
  edit.SetText(u"too long");
  edit.SetMaskMode(true);
  ASSERT_EQ(edit.Open(u"Password", 3), EFI_SUCCESS);
  Feed(edit, {Key(u'x'), Key(u'\b'), Key(u'é'), Key(SCAN_F1), Key(SCAN_NULL), kLeft, Key(u'p')});
  EXPECT_EQ(g_rejected, 3);
  EXPECT_THAT(Picture(), ElementsAre("┌─Password─┐", "│***       │", "└──────────┘"));

  Feed(edit, {kEnter, Key(u'\b'), Key(u'\b'), Key(u'z'), kEscape});
  EXPECT_EQ(ToUtf8(edit.text()), "top");

  bool cancelled = false;
  edit.SetCallback([&](SetupObject&, const CallbackData& data) {
    cancelled = std::holds_alternative<Cancelled>(data);
  });
  ActionData outside(PointerRecord{.click = PointerButtons::kClick});
  edit.HandleAction(outside);
  EXPECT_TRUE(cancelled);
}

TEST_F(ControlsTest, TheOptionsOfAQuestionTurnByPages) {
  std::vector<QuestionOption> options;
  for (int i = 0; i < 30; ++i) options.push_back({Add(FormatWideUnbounded(u"Option %d", i))});
  PopupSelectControl list;
  ASSERT_EQ(list.SetOptions(OwnPackage(), Add(u"Question"), options), EFI_SUCCESS);
  for (const auto& [key, option] : {std::pair{SCAN_PAGE_DOWN, "Option 18"},
                                    {SCAN_PAGE_DOWN, "Option 29"},
                                    {SCAN_PAGE_UP, "Option 11"},
                                    {SCAN_PAGE_UP, "Option 0"},
                                    {SCAN_UP, "Option 29"}}) {
    Feed(list, {Key(key)});
    EXPECT_EQ(Highlighted(), option);
  }
}

TEST_F(ControlsTest, ALabelScrollsOnlyInTheHelpFrame) {
  constexpr KeyData kHelpUp = Key(u'k');
  constexpr KeyData kHelpDown = Key(u'm');
  LabelControl label;
  label.SetAttributes(EFI_BLUE, Background(EFI_LIGHTGRAY));
  label.SetText(u"one two three four");
  label.SetDimensions(6, 2);
  EXPECT_EQ(label.SetAlignment(static_cast<TextAlignment>(3)), EFI_INVALID_PARAMETER);
  Feed(label, {kHelpDown});
  EXPECT_THAT(Picture(), ElementsAre("one", "two"));

  label.SetFrameType(FrameType::kHelp);
  Feed(label, {kHelpUp, kHelpDown, kHelpDown, kHelpDown, kHelpDown});
  EXPECT_THAT(Picture(), ElementsAre("three", "four"));
  Feed(label, {kHelpUp});
  EXPECT_THAT(Picture(), ElementsAre("two", "three"));
}

TEST_F(ControlsTest, TheFrameLayoutFollowsTheConsole) {
  SelectFrameLayout();
  EXPECT_EQ(CurrentFrameLayout().value_column, 37);
  firmware.console.SetModes({{80, 25}});
  SelectFrameLayout();
  EXPECT_EQ(CurrentFrameLayout().value_column, 24);
}

}  // namespace
}  // namespace orvo::test
