// The dialogs that other drivers open through the protocols while the graphical setup runs.

#include "board/services/setup_services.h"
#include "core/post/post_screen_service.h"
#include "core/strings/hii_strings.h"
#include "platform/uefi/protocol.h"
#include "tests/support/setup_test.h"
#include "toolkit/application/deferred_call.h"

namespace orvo::test {
namespace {

class DialogsTest : public SetupTest {
 protected:
  DialogsTest() { EnterSetup(); }

  void TearDown() override {
    Abandon();
    calls_.clear();
    SetupTest::TearDown();
  }

  // From the loop that is running. It returns when that waits for a key again.
  void CallAsADriver(std::function<void()> call) {
    calls_.emplace_back(std::move(call)).Post();
    Wait(50);
  }

  void Ask(const char16_t* text, BoxType type, uint8_t& button) {
    button = kNoButtonChosen;
    CallAsADriver([=, &button] { screen().DisplayMessageBox(u"Question", text, type, &button); });
  }

  static PostScreenProtocol& screen() { return *LocateProtocol<PostScreenProtocol>(); }
  static EFI_STRING_ID Add(const std::u16string& text) {
    return *AddStringInPackageLanguages(OwnPackage(), text);
  }

 private:
  std::deque<CDeferredCall> calls_;
};

TEST_F(DialogsTest, AMessageBoxAnswersWithItsButtonAndGivesTheFocusBack) {
  const std::u16string focused = FocusedText();
  struct Case {
    BoxType type;
    const char16_t* clicked;  // Esc without one.
    uint8_t answer;
  };
  for (const Case& c : {Case{BoxType::kOk, u"Ok", 0}, Case{BoxType::kOk, nullptr, 1},
                        Case{BoxType::kYesNo, u"Yes", 0}, Case{BoxType::kYesNo, u"No", 1},
                        Case{BoxType::kNoButtons, u"Cancel", 1}}) {
    uint8_t button = 0;
    Ask(u"Go on?", c.type, button);
    EXPECT_EQ(Shows(u"Cancel"), c.type == BoxType::kNoButtons);
    Press(SCAN_F5);
    EXPECT_FALSE(Shows(u"Load Optimized Defaults?"));
    c.clicked != nullptr ? ClickText(c.clicked) : Press(SCAN_ESC);
    EXPECT_EQ(button, c.answer);
    EXPECT_FALSE(Shows(u"Go on?"));
    EXPECT_EQ(FocusedText(), focused);
  }
  EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(DialogsTest, ABoxOverABoxReturnsToItWithItsOwnAnswer) {
  uint8_t outer = 0;
  uint8_t inner = 0;
  Ask(u"The outer", BoxType::kYesNo, outer);
  Ask(u"The inner", BoxType::kYesNo, inner);
  EXPECT_FALSE(Shows(u"The outer"));
  Press(u'\r');
  EXPECT_EQ(inner, kFirstButton);
  EXPECT_TRUE(Shows(u"The outer"));
  Press(SCAN_ESC);
  EXPECT_EQ(outer, kSecondButton);
}

TEST_F(DialogsTest, TheButtonsOfAnEndlessMessageStayOnTheScreen) {
  std::u16string text;
  for (int i = 0; i < 400; ++i) text += u"Zuverlässigkeit und надёжность. ";
  uint8_t button = 0;
  Ask(text.c_str(), BoxType::kOk, button);
  SaveScreen("endless_message");
  EXPECT_TRUE(Shows(u"Question"));
  ClickText(u"Ok");
  EXPECT_EQ(button, kFirstButton);
}

TEST_F(DialogsTest, AMenuReportsTheCallersOwnIndex) {
  const EFI_STRING_ID twin = Add(u"Twin");
  std::vector<PopupMenuItem> items = {{.text = PopupMenuItem::kNotShown},
                                      {.text = twin},
                                      {.text = Add(u"Unseen"), .state = PopupItemState::kHidden},
                                      {.text = Add(u"Grey"), .state = PopupItemState::kDisabled},
                                      {.text = twin}};
  uint16_t index = 99;
  std::optional<EFI_STATUS> status;
  const auto open = [&] {
    CallAsADriver([&] {
      status = screen().DisplayPopupMenu(nullptr, Add(u"Choose"), kNoString, items.data(),
                                         items.size(), &index);
    });
  };
  open();
  SaveScreen("popup_menu");
  EXPECT_FALSE(Shows(u"Unseen"));
  ClickText(u"Grey");
  EXPECT_FALSE(status);
  Press(SCAN_DOWN);
  Press(u'\r');
  EXPECT_EQ(status, EFI_SUCCESS);
  EXPECT_EQ(index, 4);

  open();
  Press(SCAN_ESC);
  EXPECT_EQ(status, EFI_UNSUPPORTED) << "the earlier choice must not stand";

  items.resize(1);
  status.reset();
  open();
  EXPECT_EQ(status, EFI_UNSUPPORTED);
  EXPECT_TRUE(Shows(u"No Valid File"));
}

TEST_F(DialogsTest, AMenuIsChosenInItsListAndItsButtonsOnlyCloseIt) {
  std::vector<PopupMenuItem> items = {{.text = Add(u"First")},
                                      {.text = Add(u"Grey"), .state = PopupItemState::kDisabled},
                                      {.text = Add(u"Third")}};
  struct Case {
    int downs;
    const char16_t* pressed;           // Enter in the list, or a button.
    std::optional<EFI_STATUS> status;  // None while the menu stays.
    uint16_t index;
  };
  const Case cases[] = {{2, nullptr, EFI_SUCCESS, 2},
                        {1, nullptr, std::nullopt, 7},
                        {2, u"Ok", EFI_UNSUPPORTED, 7},
                        {0, u"Ok", EFI_UNSUPPORTED, 7},
                        {2, u"Cancel", EFI_UNSUPPORTED, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    uint16_t index = 7;
    std::optional<EFI_STATUS> status;
    CallAsADriver([&] {
      status = screen().DisplayPopupMenu(nullptr, Add(u"Choose"), kNoString, items.data(),
                                         items.size(), &index);
    });
    for (int i = 0; i < c.downs; ++i) Press(SCAN_DOWN);
    c.pressed != nullptr ? ClickText(c.pressed) : Press(u'\r');
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(Shows(u"Choose"), !c.status.has_value());
    if (!status) Press(SCAN_ESC);
  }
}

TEST_F(DialogsTest, ProgressStopsAt99AndABoxThatIsLeftBehindCanBeClosed) {
  void* box = nullptr;
  const auto show = [&](ProgressOperation operation, const char16_t* text, size_t percent) {
    CallAsADriver([=, &box] {
      screen().DisplayProgressBox(operation, u"Update", text, nullptr, percent, &box, nullptr);
    });
  };
  show(ProgressOperation::kOpen, u"Writing the image", 0);
  const std::pair<size_t, const char16_t*> steps[] = {{98, u"98%"},     {100, u"99%"},
                                                      {100, u"99%."},   {100, u"99%.."},
                                                      {400, u"99%..."}, {100, u"99%"}};
  for (const auto& [percent, text] : steps) {
    show(ProgressOperation::kUpdate, nullptr, percent);
    EXPECT_THAT(Texts(), testing::Contains(u"Progress: " + std::u16string(text)));
  }
  EXPECT_TRUE(Shows(u"Writing the image"));
  show(ProgressOperation::kClose, nullptr, 0);
  EXPECT_FALSE(Shows(u"Progress: "));

  show(ProgressOperation::kOpen, u"Left behind", 40);
  SaveScreen("progress");
  Press(SCAN_ESC);
  EXPECT_FALSE(Shows(u"Left behind"));
}

TEST_F(DialogsTest, TheEditBoxStaysWithinTheBufferAndCancelKeepsIt) {
  std::array<char16_t, 7> text = {u'a', u'b', 0, 0, 0, 0, u'!'};
  EFI_STATUS status = EFI_NOT_STARTED;
  const auto open = [&](EFI_HII_HANDLE package = nullptr, EFI_STRING_ID prompt = 0) {
    CallAsADriver(
        [&] { status = LocateSetupServices()->OpenEditBox(package, prompt, 0, text.data(), 5); });
  };
  open(OwnPackage(), Add(u"Volume name"));
  EXPECT_TRUE(Shows(u"Volume name"));
  ClickText(u"Cancel");
  EXPECT_EQ(status, EFI_ABORTED);
  // A caller without texts of its own gets the usual ones, whoever came before.
  open();
  EXPECT_TRUE(Shows(u"Edit Box"));
  Type(u"cdefgh");
  SaveScreen("edit_box");
  ClickText(u"Ok");
  EXPECT_EQ(status, EFI_SUCCESS);
  EXPECT_THAT(text, testing::ElementsAre(u'a', u'b', u'c', u'd', u'e', 0, u'!'));

  open();
  Press(u'\b');
  ClickText(u"Cancel");
  EXPECT_EQ(status, EFI_ABORTED);
  EXPECT_EQ(std::u16string_view(text.data()), u"abcde");

  // The same text typed again is no cancel.
  open();
  Press(u'\r');
  EXPECT_EQ(status, EFI_SUCCESS);
}

TEST_F(DialogsTest, TheTextDialogsComeBackWhenTheSetupIsLeft) {
  EXPECT_NE(screen().DisplayMessageBox, OwnPostScreen().DisplayMessageBox);
  Press(SCAN_ESC);
  Press(u'\r');
  ASSERT_FALSE(IsRunning());
  EXPECT_TRUE(SameBytes(BytesOf(screen()), BytesOf(OwnPostScreen())));
}

}  // namespace
}  // namespace orvo::test
