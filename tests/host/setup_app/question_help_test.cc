// The help line's texts, which are read from the packages once and again only when they may differ.

#include "core/strings/hii_strings.h"
#include "core/strings/languages.h"
#include "forms/callbacks/driver_call.h"
#include "tests/support/forms/forms_user.h"
#include "tests/support/setup_test.h"

namespace orvo::test {
namespace {

constexpr Point kLanguageButton{250, 60};

class QuestionHelpTest : public SetupTest {
 protected:
  // Down to Security and back to System Language.
  size_t StringsReadInTwoMoves() {
    const size_t before = firmware.faults.calls(Service::kGetString);
    Press(SCAN_DOWN);
    Press(SCAN_UP);
    return firmware.faults.calls(Service::kGetString) - before;
  }
};

TEST_F(QuestionHelpTest, AHelpIsReadOnceUntilADriverIsCalledOrTheLanguageChanges) {
  EnterSetup();
  EXPECT_TRUE(Shows(u"The language of setup"));
  EXPECT_GT(StringsReadInTwoMoves(), 0);
  EXPECT_EQ(StringsReadInTwoMoves(), 0);

  // A driver may change its strings whenever it is called.
  const ControlRecord& security = *FindControl(u"Security");
  ASSERT_TRUE(SetHiiString(security.hii_handle, security.help, "en-US", u"Guards of the machine"));
  NoteDriverChange();
  Press(SCAN_DOWN);
  EXPECT_TRUE(Shows(u"Guards of the machine"));
  Press(SCAN_UP);

  const std::u16string english = TextOf(security.hii_handle, security.help);
  // From the language button, the next language.
  const std::string other = Languages().at(1).code;
  Click(kLanguageButton);
  Press(SCAN_DOWN);
  Press(u'\r');
  ASSERT_EQ(CurrentLanguage(), other);
  Press(u'\t');
  Press(SCAN_DOWN);
  const std::u16string translated = TextOf(security.hii_handle, security.help);
  EXPECT_NE(translated, english);
  EXPECT_TRUE(Shows(translated));
}

// The row keeps the focus through the choice, so nothing but the change itself renews its help.
TEST_F(QuestionHelpTest, TheHelpLineFollowsALanguageChosenOnItsRow) {
  EnterSetup();
  const ControlRecord& language = *FindControl(u"System Language");
  const std::u16string english = TextOf(language.hii_handle, language.help);
  ASSERT_TRUE(Shows(english));
  Press(u'\r');
  Press(SCAN_DOWN);
  Press(u'\r');
  ASSERT_EQ(CurrentLanguage(), Languages().at(1).code);
  const std::u16string translated = TextOf(language.hii_handle, language.help);
  ASSERT_NE(translated, english);
  EXPECT_TRUE(Shows(translated));
  EXPECT_FALSE(Shows(english));
}

}  // namespace
}  // namespace orvo::test
