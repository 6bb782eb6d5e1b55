// The favourites' tab and their editor, and what is stored of them.
#include <gmock/gmock.h>

#include "core/setup_data/main_formset.h"
#include "core/strings/hii_strings.h"
#include "setup_app/favorites/favorite_list.h"
#include "setup_app/tree/session_state.h"
#include "tests/support/setup_test.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The number of favorites that are listed while nothing has been stored.
constexpr size_t kDefaults = 16;
// An entry for a form that the setup does not have, so it can be stored but not shown as a row.
constexpr FavoriteEntry kGone{.key = 7, .key_part = 0, .form = 999};

class FavoritesTest : public SetupTest {
 protected:
  void OpenEditor() {
    EnterSetup();
    Press(SCAN_F3);
    Settle();
  }

  // ESC leaves the editor first, since the save question is asked from the page behind it. Enter
  // then confirms it.
  void SaveAndExit() {
    Press(SCAN_ESC);
    Press(SCAN_F10);
    Press(u'\r');
  }

  // The prompts in the order of the list. Entries without a matching question are absent, so this
  // can be shorter than what is stored.
  static std::vector<std::u16string> Favorites() {
    std::vector<std::u16string> prompts;
    for (const ControlRecord* question : FavoriteQuestions()) {
      prompts.push_back(TextOf(question->hii_handle, question->prompt));
    }
    return prompts;
  }

  static std::vector<FavoriteEntry> Stored() {
    return ArrayFrom<FavoriteEntry>(ReadVariableAlloc(kFavoritesVariable).view());
  }
  // No value means that the flag has never been written, which differs from a stored 0.
  std::optional<uint8_t> AllDeleted() {
    return firmware.variables.Get<uint8_t>(kFavoritesDeletedVariable);
  }
};

TEST_F(FavoritesTest, TheDefaultsAreLiveRowsOfTheSettingsThemselves) {
  EnterSetup();
  EXPECT_EQ(Favorites().size(), kDefaults);
  OpenForm(u"My Favorites", {u"Fast Boot"});
  SaveScreen("favorites_tab");
  OpenForm(u"Boot");
  // The question still has its row on its own form as well: a favorite does not move it.
  EXPECT_TRUE(Shows(u"USB During Fast Boot"));

  OpenForm(u"My Favorites", {u"Secure Boot"});
  EXPECT_TRUE(Shows(u"My Favorites\\Secure Boot"));
  Press(SCAN_ESC);
  EXPECT_EQ(FocusedText(), u"Secure Boot");
}

TEST_F(FavoritesTest, AQuestionIsAddedOnceAndShownOnTheTabBehindTheEditor) {
  EnterSetup();
  OpenForm(u"My Favorites");
  Press(SCAN_F3);
  EXPECT_EQ(FocusedText(), u"System Date");
  EXPECT_FALSE(Shows(u"System Language"));
  Press(SCAN_LEFT);
  GoTo(u"Advanced");
  Press(SCAN_RIGHT);
  Press(SCAN_RIGHT);
  Choose(u"Virtualization");
  EXPECT_TRUE(Shows(u"Lets the operating system run virtual machines."));
  // Virtualization is on the list already, so choosing it adds nothing and the flag stays
  // unwritten. Active Cores is new, which writes the flag at once and makes 17 rows.
  EXPECT_EQ(AllDeleted(), std::nullopt);
  Choose(u"Active Cores");
  EXPECT_EQ(AllDeleted(), 0);
  EXPECT_EQ(Favorites().size(), kDefaults + 1);
  SaveScreen("favorites_editor");
  EXPECT_TRUE(MatchesFullRepaint());

  Press(SCAN_F10);
  Press(SCAN_ESC);
  Press(SCAN_END);
  EXPECT_TRUE(FocusedText().starts_with(u"Active Cores"));
  // The tab shows the new row, but the list itself reaches the firmware only with a confirmed
  // save.
  EXPECT_THAT(Stored(), IsEmpty());
}

TEST_F(FavoritesTest, TheButtonsOpenAndCloseTheBranchesOfTheChosenForm) {
  OpenEditor();
  ClickText(u"Advanced");
  ClickText(u"expand");
  EXPECT_TRUE(Shows(u"Active Cores"));
  // A plain expand opens one level, so Primary Display, which lies deeper, needs the button that
  // expands all.
  EXPECT_FALSE(Shows(u"Primary Display"));
  ClickText(u"collapse");
  EXPECT_FALSE(Shows(u"Active Cores"));
  ClickText(u"expand all");
  EXPECT_TRUE(Shows(u"Primary Display"));

  ClickText(u"Main");
  EXPECT_FALSE(Shows(u"collapse all"));
  ClickText(u"Advanced");
  ClickText(u"collapse all");
  EXPECT_FALSE(Shows(u"Primary Display"));
  EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(FavoritesTest, RemovingARowMovesTheFocusOnAndF4GoesToTheQuestion) {
  OpenEditor();
  Press(u'\t');
  Press(SCAN_DELETE);
  // After a deletion the focus goes to the row that follows. At the end of the list none does, so
  // it goes to the row before.
  EXPECT_EQ(FocusedText(), u"Memory Frequency");
  Press(SCAN_END);
  Press(SCAN_DELETE);
  EXPECT_EQ(FocusedText(), u"Boot Logo Display");
  EXPECT_EQ(Favorites().size(), kDefaults - 2);

  Press(SCAN_F4);
  Settle();
  EXPECT_TRUE(IsAdvancedModeShown());
  EXPECT_TRUE(Shows(u"Boot\\Boot Configuration"));
  EXPECT_TRUE(FocusedText().starts_with(u"Boot Logo Display"));
}

TEST_F(FavoritesTest, DeletingAllIsRememberedAndTheDefaultsCanBeRecovered) {
  OpenEditor();
  ClickText(u"Delete All");
  EXPECT_FALSE(Shows(u"Fast Boot"));
  // The flag is what tells a list emptied on purpose from one never stored. Without it the
  // defaults would be back on the next visit.
  EXPECT_EQ(AllDeleted(), 1);
  SaveAndExit();

  OpenEditor();
  EXPECT_THAT(Favorites(), IsEmpty());
  Choose(u"System Time");
  Press(u'\t');
  Press(SCAN_DELETE);
  // With the last favorite gone, the focus has no row left in the list and returns to the
  // question, where Enter adds it again.
  EXPECT_EQ(FocusedText(), u"System Time");
  Press(u'\r');
  ClickText(u"Recover Default");
  EXPECT_TRUE(Shows(u"Fast Boot"));
  SaveAndExit();
  // Recovering replaces the list, so the System Time added just before does not make a seventeenth
  // entry.
  EXPECT_EQ(Stored().size(), kDefaults);
  EXPECT_EQ(AllDeleted(), 0);
}

TEST_F(FavoritesTest, AStoredListReplacesTheDefaultsAndKeepsWhatCannotBeShown) {
  firmware.variables.Set(kFavoritesVariable, kStoredRuntime, kGone);
  OpenEditor();
  Choose(u"System Time");
  SaveAndExit();
  ASSERT_TRUE(WasReset());
  // The unknown entry keeps its place ahead of the new one. Of the new entry just the form is
  // compared, as its key is of no interest here.
  EXPECT_THAT(Stored(), ElementsAre(kGone, testing::Field(&FavoriteEntry::form, main_form::kMain)));
  EnterSetup();
  EXPECT_THAT(Favorites(), ElementsAre(u"System Time"));
}

TEST_F(FavoritesTest, AListThatCannotBeStoredIsReported) {
  firmware.variables.Set(kFavoritesVariable, kStoredRuntime, kGone);
  // Writes to the list now fail, and the save has to say so instead of losing the favorites
  // silently.
  firmware.variables.Protect(kFavoritesVariable);
  OpenEditor();
  Choose(u"System Time");
  SaveAndExit();
  EXPECT_TRUE(Shows(u"the favorites could not be"));
}

TEST_F(FavoritesTest, AFullListSaysSoAndTheEditorGoesOn) {
  std::vector<FavoriteEntry> entries;
  // None of these entries can be shown, yet they count towards the limit. The list is full
  // although it looks empty.
  for (uint16_t key = 0; key < kMostFavorites; ++key) entries.push_back({key, 0, kGone.form});
  firmware.variables.Set(kFavoritesVariable, kStoredRuntime, ElementBytes(entries));
  OpenEditor();
  Choose(u"System Time");
  EXPECT_TRUE(Shows(u"No more favorites"));
  Press(u'\r');
  EXPECT_EQ(FocusedText(), u"System Time");
  Press(SCAN_ESC);
  EXPECT_TRUE(IsAdvancedModeShown());
}

// The operating system may have put any control of any form into the list.
TEST_F(FavoritesTest, AnyEntriesCanBeShown) {
  std::vector<FavoriteEntry> entries;
  for (const EFI_FORM_ID form : {main_form::kRoot, main_form::kMain, main_form::kBoot}) {
    // 900 entries, many of them for keys that are no question. What can be shown has to come up,
    // and System Language stays out even if its key is named.
    for (uint16_t key = 0; key < 300; ++key) entries.push_back({key, 0, form});
  }
  firmware.variables.Set(kFavoritesVariable, kStoredRuntime, ElementBytes(entries));
  OpenEditor();
  Press(SCAN_ESC);
  OpenForm(u"My Favorites");
  Wait(3000);
  EXPECT_THAT(Favorites(), testing::Contains(u"Fast Boot"));
  EXPECT_THAT(Favorites(), testing::Not(testing::Contains(u"System Language")));
}

}  // namespace
}  // namespace orvo::test
