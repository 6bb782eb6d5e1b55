// F12, over pages and dialogs and with drives that fail.

#include "tests/support/fake_drive.h"
#include "tests/support/setup_test.h"

namespace orvo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ScreenshotTest : public SetupTest {
 protected:
  void ShootOnto(std::u16string_view drive) {
    Press(SCAN_F12);
    ClickText(drive);
  }

  FakeDrive disk{kPciNode};
};

TEST_F(ScreenshotTest, ThePickerCountsUsbDrivesAndThePathCountsVolumes) {
  FakeDrive first{kPciNode, kUsbNode};
  FakeDrive second{kPciNode, kUsbNode};
  EnterSetup();
  GoTo(u"Security");
  Press(SCAN_F12);
  Press(SCAN_F12);
  SaveScreen("screenshot_picker");
  Press(SCAN_ESC);
  EXPECT_EQ(FocusedText(), u"Security");

  ShootOnto(u"fs1:\\ [USB 64 MB]");
  EXPECT_TRUE(Shows(u"Image saved in fs2:\\240315123000.BMP"));
  Press(SCAN_F12);
  SaveScreen("screenshot_saved");
  Press(u'\r');
  EXPECT_EQ(FocusedText(), u"Security");
  EXPECT_THAT(first.files, IsEmpty());
  ASSERT_THAT(second.files, ElementsAre(testing::Key(u"\\240315123000.BMP")));
  EXPECT_EQ(second.files.begin()->second.size(), 54 + 1024 * 768 * 4);
  EXPECT_EQ(second.open_files, 0);
}

TEST_F(ScreenshotTest, EachFailureIsToldAndLeavesNoFile) {
  const auto expect_failure = [this](std::u16string_view reason) {
    EXPECT_TRUE(Shows(u"Screen Capture Failed"));
    EXPECT_TRUE(Shows(reason));
    Press(u'\r');
    EXPECT_EQ(FocusedText(), u"System Language | English");
  };
  FakeDrive stick{kPciNode, kUsbNode};
  stick.is_broken = true;
  EnterSetup();
  Press(SCAN_F12);
  expect_failure(u"Please ensure that USB flash drive");

  stick.is_broken = false;
  stick.capacity = 1 << 20;
  ShootOnto(u"[USB 1 MB]");
  expect_failure(u"out of resources");

  Press(SCAN_F12);
  stick.is_broken = true;
  Press(u'\r');
  expect_failure(u"not supported");
  EXPECT_THAT(stick.files, IsEmpty());
}

TEST_F(ScreenshotTest, AQuestionUnderneathKeepsItsTextsFocusAndAction) {
  FakeDrive stick{kPciNode, kUsbNode};
  EnterSetup();
  Press(SCAN_F10);
  Press(SCAN_RIGHT);
  ASSERT_EQ(FocusedText(), u"Cancel");
  const std::vector<std::u16string> question = Texts();

  Press(SCAN_F12);
  Press(u'\r');
  Press(u'\r');
  EXPECT_EQ(Texts(), question);
  EXPECT_EQ(FocusedText(), u"Cancel");
  EXPECT_TRUE(MatchesFullRepaint());
  Press(SCAN_LEFT);
  Press(u'\r');
  EXPECT_FALSE(IsRunning());
}

TEST_F(ScreenshotTest, EveryKindOfPageComesBackAsItWas) {
  FakeDrive stick{kPciNode, kUsbNode};
  EnterSetup();
  for (const ScanCode page : {SCAN_F1, SCAN_F3, SCAN_F6, SCAN_F9, SCAN_F7}) {
    SCOPED_TRACE(page);
    Press(page);
    Press(SCAN_DOWN);
    Settle();
    const auto before = std::pair(Texts(), FocusedText());
    Press(SCAN_F12);
    Press(u'\r');
    EXPECT_TRUE(Shows(u"Image saved"));
    Press(u'\r');
    EXPECT_EQ(std::pair(Texts(), FocusedText()), before);
    if (page != SCAN_F7) Press(SCAN_ESC);
  }
}

TEST_F(ScreenshotTest, ItWorksInAnOpenListAndWhileFieldsAreBeingEdited) {
  FakeDrive stick{kPciNode, kUsbNode};
  const auto shoot = [&] {
    stick.files.clear();
    Press(SCAN_F12);
    ASSERT_TRUE(Shows(u"Please select the USB flash drive"));
    Press(u'\r');
    Press(u'\r');
    EXPECT_EQ(stick.files.size(), 1);
  };
  EnterSetup();
  OpenForm(u"Tuning", {u"Overclock Tuner"});
  shoot();
  Press(u'+');
  EXPECT_EQ(FocusedText(), u"Overclock Tuner | Manual");

  GoTo(u"Base Clock");
  Type(u"\b\b\b1");
  shoot();
  Type(u"05\r");
  EXPECT_EQ(FocusedText(), u"Base Clock (MHz) | 105");

  OpenForm(u"Main", {u"Security", u"Administrator Password"});
  Type(u"sec");
  shoot();
  Type(u"ret\tsecret");
  ClickText(u"Ok");
  EXPECT_EQ(RowText(u"Administrator Password Status"),
            u"Administrator Password Status | Installed");
}

}  // namespace
}  // namespace orvo::test
