#include "core/dialogs/message_boxes.h"

#include "core/dialogs/popup_menu.h"
#include "core/post/post_keys.h"
#include "tests/host/dialogs/dialog_test.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class MessageBoxTest : public DialogTest {
 protected:
  EFI_STATUS Ask(BoxType type, std::span<const EFI_STRING_ID> buttons = {},
                 std::span<const DialogKey> keys = {}) {
    button = kNoButtonChosen;
    key = {};
    return TextMessageBoxEx(u"T", u"Hi", nullptr, kWhiteOnBlueBox, type, buttons.data(),
                            buttons.size(), keys.data(), keys.size(), &button, &key);
  }

  EFI_STATUS Progress(ProgressOperation operation, size_t percent = 0,
                      const char16_t* text = nullptr) {
    return TextProgressBox(operation, u"Work", text, u"Legend", percent, &box, &key);
  }

  uint8_t button = kNoButtonChosen;
  DialogKey key;
  void* box = nullptr;
};

TEST_F(MessageBoxTest, AnswersTheChosenButton) {
  const struct {
    BoxType type;
    Steps keys;
    uint8_t answer;
  } cases[] = {
      {BoxType::kOk, {kRight, kEnter}, 0},
      {BoxType::kOk, {kEscape}, 1},
      {BoxType::kYesNo, {kRight, kRight, SeesHighlighted("No"), kEnter}, 1},
      {BoxType::kOkCancel, {kRight, kLeft, kLeft, SeesHighlighted("Ok"), kEnter}, 0},
      {BoxType::kNoButtons, {kEnter, Key(u'x'), kEscape}, 1},
  };
  for (const auto& [type, keys, answer] : cases) {
    Script(keys);
    EXPECT_EQ(ShowConfirmationBox({Text::kError, Text::kInvalidInputRange}, type), answer);
  }
}

TEST_F(MessageBoxTest, WithoutTheKeyCodeProtocolTheConsoleInputServesOrTheBoxWaits) {
  firmware.protocols.Withhold(KeyCodeProtocol::kGuid);
  Script({kRight, kEnter});
  EXPECT_EQ(ShowConfirmationBox({Text::kError, Text::kInvalidInputRange}, BoxType::kOk), 0);

  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* const input = System().ConIn;
  System().ConIn = nullptr;
  EXPECT_THROW(ShowConfirmationBox({Text::kError, Text::kInvalidInputRange}, BoxType::kOk), Halted);
  System().ConIn = input;
}

TEST_F(MessageBoxTest, WrapsInsideItsWidthAndMakesRoomForItsButtons) {
  Script({kEnter, kEnter});
  const auto left_aligned = static_cast<BoxType>(0x13);
  TextMessageBox(u"Title", u"A message that is wider than the widest box of all.\r\nEnd",
                 left_aligned, nullptr);
  EXPECT_THAT(Picture(), ElementsAre("┌────────────────── Title ──────────────────┐",
                                     "│                                           │",
                                     "│A message that is wider than the widest    │",
                                     "│box of all.                                │",
                                     "│End                                        │",
                                     "│                                           │",
                                     "├───────────────────────────────────────────┤",
                                     "│            Yes            No              │",
                                     "└───────────────────────────────────────────┘"));
  ClearTextScreen();
  TextMessageBox(nullptr, u"?", BoxType::kOkCancel, nullptr);
  EXPECT_THAT(firmware.console.Text(), testing::ContainsRegex("│ +Ok +Cancel *│"));
}

TEST_F(MessageBoxTest, WritesOnlyWhatChangesAndStillShowsTheSameBoxTwice) {
  for (int round = 0; round < 2; ++round) {
    Script({Sees("Hi"), [this] { firmware.console.ClearTranscript(); }, Key(u'x'), kRight,
            [this] {
              EXPECT_THAT(firmware.console.transcript(),
                          testing::MatchesRegex("[│ ]*Yes *No[│ ]*"));
            },
            kEnter});
    Ask(BoxType::kYesNo);
    System().ConOut->ClearScreen(System().ConOut);
  }
}

TEST_F(MessageBoxTest, EndsWithAButtonOrAListedKey) {
  const EFI_STRING_ID buttons[] = {Add(u"One"), Add(u"Two"), Add(u"Three"), Add(u"Four"), 1};
  const DialogKey keys[] = {{SCAN_F10}, {.character = u'a', .shift_state = EFI_LEFT_ALT_PRESSED}};

  Script({kRight, kRight, kRight, kRight, SeesHighlighted("Four"), kEnter});
  EXPECT_EQ(Ask(BoxType::kCallerButtons, std::span(buttons).first(4), keys), EFI_SUCCESS);
  EXPECT_EQ(button, 3);

  Script({kEscape, kEnter, Key(u'a'), Key(u'a', EFI_LEFT_ALT_PRESSED)});
  Ask(BoxType::kNoButtons, {}, keys);
  EXPECT_EQ(key, (DialogKey{0, u'a', EFI_SHIFT_STATE_VALID | EFI_LEFT_ALT_PRESSED}));
  EXPECT_EQ(button, kNoButtonChosen);

  Script({Key(u'x')});
  EXPECT_EQ(Ask(BoxType::kNoButtons), EFI_SUCCESS);

  EXPECT_EQ(Ask(BoxType::kCallerButtons, buttons), EFI_UNSUPPORTED);
  EXPECT_EQ(Ask(BoxType::kCallerButtons), EFI_INVALID_PARAMETER);
}

TEST_F(MessageBoxTest, ThePollOfThePostKeysTakesNoKeyFromIt) {
  StartPostKeyTimer(Engine().PostKeyTimer, Milliseconds(1));
  firmware.keyboard.PressAfter(Milliseconds(30), kEnter);
  firmware.events.time_limit = Seconds(1);
  EXPECT_NO_THROW(Ask(BoxType::kOk));
}

TEST_F(MessageBoxTest, AnEmptyPoolIsReported) {
  firmware.faults.FailAlways(Service::kAllocatePool, EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(Ask(BoxType::kOk), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(TextMessageBox(u"", u"", BoxType::kOk, &button), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(button, kNoButtonChosen);
  EXPECT_EQ(TextInfoBox(u"", u"", 1, nullptr), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(Progress(ProgressOperation::kOpen), EFI_OUT_OF_RESOURCES);
}

TEST_F(MessageBoxTest, ATimedBoxLeavesInEveryStateAndTakesOnlyItself) {
  for (const PostState state : {PostState::kTextScreen, PostState::kInSetup, PostState::kBooting}) {
    Engine().PostState = state;
    if (state == PostState::kBooting)
      ClearTextScreen();
    else
      FillScreen();
    const std::string before = firmware.console.Text();
    EFI_EVENT timer = nullptr;
    TextInfoBox(u"", u"The first, which is wide", 1, &timer);
    TextInfoBox(u"", u"Second", 100, &timer);
    firmware.events.Advance(Seconds(2));
    EXPECT_THAT(Picture(), testing::Contains(HasSubstr("│ Second │")));
    EXPECT_THAT(firmware.console.Text(), Not(HasSubstr("The")));
    Boot().SignalEvent(timer);
    EXPECT_EQ(firmware.console.Text(), before);
  }
}

TEST_F(MessageBoxTest, ATimedBoxSparesWhatWasDrawnOverIt) {
  TextInfoBox(u"", u"The timed box, which is wide", 1, nullptr);
  TextInfoBox(u"", u"Stays", 0, nullptr);
  firmware.events.Advance(Seconds(2));
  EXPECT_THAT(Picture(),
              ElementsAre("┌───────┐", "│       │", "│ Stays │", "│       │", "└───────┘"));

  ClearTextScreen();
  TextInfoBox(u"", u"Beneath a menu", 1, nullptr);
  PopupMenuItem item{.text = Add(u"Item")};
  uint16_t index = 0;
  firmware.keyboard.PressAfter(Seconds(2), kEnter);
  TextPopupMenu(nullptr, 0, 0, &item, 1, &index);
  EXPECT_THAT(Picture(), testing::IsEmpty());
}

TEST_F(MessageBoxTest, ProgressFillsItsBarReportsKeysAndAddsNoStrings) {
  const size_t strings = firmware.faults.calls(Service::kNewString);
  EXPECT_EQ(Progress(ProgressOperation::kUpdate), EFI_UNSUPPORTED);
  Progress(ProgressOperation::kOpen, 0, u"Eighteen cells, so");
  EXPECT_THAT(Picture(),
              testing::IsSupersetOf({"├─────────0%─────────┤", "│                    │"}));
  Progress(ProgressOperation::kUpdate, 50);
  EXPECT_THAT(Picture(), testing::Contains("│██████████          │"));
  EXPECT_EQ(key, DialogKey{});

  firmware.keyboard.Press(kEscape);
  Progress(ProgressOperation::kUpdate, 250, u"A text that needs a second row");
  EXPECT_THAT(Picture(), ElementsAre("┌─────── Work ───────┐", "│                    │",
                                     "│A text that needs a │", "│     second row     │",
                                     "│                    │", "├────────100%────────┤",
                                     "│████████████████████│", "└────── Legend ──────┘"));
  EXPECT_EQ(key.scan_code, SCAN_ESC);

  EXPECT_EQ(Progress(ProgressOperation::kClose), EFI_SUCCESS);
  EXPECT_EQ(Progress(ProgressOperation::kUpdate), EFI_UNSUPPORTED);
  EXPECT_EQ(firmware.faults.calls(Service::kNewString), strings);
}

}  // namespace
}  // namespace orvo::test
