// The search page: its messages, its live rows, and the way back.
#include "setup_app/tree/session_state.h"
#include "tests/support/setup_test.h"

namespace orvo::test {
namespace {

class SearchPageTest : public SetupTest {
 protected:
  void Search(std::u16string_view query) {
    Press(SCAN_F9);
    Type(query);
    Press(u'\r');
    Settle();
  }
};

TEST_F(SearchPageTest, AQueryThatIsTooShortOrFindsNothingGetsItsMessage) {
  constexpr std::u16string_view kTooShort = u"A query requires a minimum of two characters.";
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {
      {u"", kTooShort},
      {u"c", kTooShort},
      {u"no %s", u"Your Search 'NO %S' did not match any results."},
      {u"system language", u"'SYSTEM LANGUAGE' did not match"},
      {u"0123456789012345678901234567890123", u"'0123456789012345678901234567890' did not"},
  };
  EnterSetup();
  for (const auto& [query, message] : cases) {
    Search(query);
    EXPECT_TRUE(Shows(message)) << SaveScreen("search_message");
    Press(u'\r');
    EXPECT_EQ(FocusedText(), query.substr(0, 31));
    Press(SCAN_ESC);
    ASSERT_TRUE(IsAdvancedModeShown());
  }
  Search(u"1");
  EXPECT_TRUE(Shows(u"SATA6G_1"));
}

TEST_F(SearchPageTest, AHitIsChangedInPlaceAndThePageBehindFollows) {
  EnterSetup();
  OpenForm(u"Boot");
  GoTo(u"Secure Boot");
  Search(u"fast boot");
  Press(SCAN_DOWN);
  Choose(u"Fast Boot");
  Press(SCAN_ESC);
  Settle();
  EXPECT_TRUE(Shows(u"USB During Fast Boot"));
  EXPECT_EQ(FocusedText(), u"Secure Boot");
}

TEST_F(SearchPageTest, FromVyModeItLeadsBackThereAndF3DoesNothing) {
  EnterSetup();
  Press(SCAN_F7);
  Press(SCAN_F3);
  ClickText(u"Search(F9)");
  EXPECT_TRUE(Shows(u"limited to English"));
  Press(SCAN_F9);
  Press(SCAN_ESC);
  EXPECT_TRUE(IsVyModeShown());
}

TEST_F(SearchPageTest, HiddenHitsAppearWithTheirConditionAndEachSearchReplacesTheLast) {
  EnterSetup();
  ClickText(u"Search(F9)");
  Type(u"post re");
  ClickText(u"OK");
  EXPECT_FALSE(Shows(u"POST Report Time"));
  Press(SCAN_DOWN);
  Choose(u"POST Report");
  EXPECT_TRUE(Shows(u"POST Report Time"));

  Press(u'\t');
  Type(u"\b\b\b\b\b\b\bcpu\r");
  EXPECT_FALSE(Shows(u"POST Report"));
  Press(SCAN_DOWN);
  SaveScreen("search_page");
  EXPECT_TRUE(MatchesFullRepaint());
  ClickText(u"Exit");
  EXPECT_TRUE(IsAdvancedModeShown());
}

}  // namespace
}  // namespace orvo::test
