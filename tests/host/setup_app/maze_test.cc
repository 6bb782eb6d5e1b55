// The tree of the favourites editor, the list's bounds and the search, on forms that try them.
#include <gmock/gmock.h>

#include "core/setup_data/main_formset.h"
#include "core/strings/hii_strings.h"
#include "setup_app/favorites/favorite_list.h"
#include "setup_app/favorites/tree_map.h"
#include "setup_app/rows/form_lookup.h"
#include "setup_app/search/question_search.h"
#include "setup_app/tree/session_state.h"
#include "tests/host/setup_app/maze.forms.h"
#include "tests/support/engine.h"
#include "tests/support/firmware_test.h"
#include "tests/support/forms/forms_user.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::u16string PromptOf(const ControlRecord& control) {
  return TextOf(control.hii_handle, control.prompt);
}

// "A, B(C, D)" for a branch B.
std::u16string Outline(const PageNode& tree) {
  // The separator depends on `text` being empty, so it is left out before the first child only. A
  // branch adds its own children in brackets through the recursive call, so the tree must be
  // finite for this to return.
  std::u16string text;
  for (const Ref<PageNode>& node : tree.children) {
    text += (text.empty() ? u"" : u", ") + PromptOf(*node->item.control);
    if (!node->children.empty()) text += u"(" + Outline(*node) + u")";
  }
  return text;
}

std::vector<std::u16string> Found(const std::u16string& query) {
  std::vector<std::u16string> prompts;
  for (const ControlRecord* hit : SearchQuestions(query)) prompts.push_back(PromptOf(*hit));
  return prompts;
}

class MazeTest : public FirmwareTest {
 protected:
  void SetUp() override {
    firmware.hii.Add(maze_forms::kPackageList);
    // The packages go in before the engine starts, and a failed start ends SetUp here, so no form
    // is opened on an engine that is not running.
    ASSERT_EQ(StartEngine(maze_forms::kSetupData), EFI_SUCCESS);
    OpenForms();
  }
  void TearDown() override {
    ReleaseSessionStates();
    FirmwareTest::TearDown();
  }
};

TEST_F(MazeTest, TheTreeEndsAtLinksThatLeadBackAndAtClosedForms) {
  const Ref<PageNode> tree = MakeNode(LayoutType::kVerticalList, {});
  AddFormFavoriteNodes(*tree, *FindSetupPage(main_form::kMain), {});
  // "To main" and "To outer" lead back to forms already on the path. They stay as leaves without
  // brackets; following them would never end.
  EXPECT_EQ(Outline(*tree),
            u"Here, Outer(Inner(To main, To outer, Café level 7)), Closed, Hidden LEVEL, "
            u"Level password");
}

TEST_F(MazeTest, TheSearchFindsSettingsWhateverTheirCaseAndState) {
  EXPECT_THAT(Found(u"lEVel"), ElementsAre(u"Hidden LEVEL", u"Café level 7"));
  EXPECT_THAT(Found(u"CAFé"), ElementsAre(u"Café level 7"));
  // Case is ignored for a to z only: "CAFé" matches above, but É is not taken for é.
  EXPECT_THAT(Found(u"CAFÉ"), IsEmpty());
  EXPECT_EQ(Found(u"switch").size(), kMostSearchHits);
}

TEST_F(MazeTest, OneVisitAddsAHundredFavoritesAtMost) {
  const std::vector<ControlRecord*> switches = SearchQuestions(u"Switch");
  // The first round adds switches 0 to 99 and stores them, the second loads them and adds 100 to
  // 199. Switch 0 is known in both rounds, and a full list still answers kAlreadyThere for it.
  // Index 200 is read too, so the search must give at least 201 hits.
  for (const size_t room : {100, 200}) {
    LoadFavorites();
    for (size_t i = room - 100; i < room; ++i) {
      ASSERT_EQ(AddFavorite(*switches[i]), Addition::kAdded);
    }
    EXPECT_EQ(AddFavorite(*switches[0]), Addition::kAlreadyThere);
    EXPECT_EQ(AddFavorite(*switches[room]), Addition::kListFull);
    EXPECT_EQ(StoreFavorites(), EFI_SUCCESS);
  }
}

TEST(FavoriteListTest, StoredBytesGiveWholeEntriesOnceEachAndNotTooMany) {
  // An entry is three little-endian 16-bit numbers, six bytes. The 15 bytes hold 1, 2, 3 twice and
  // half an entry, of which one entry remains.
  EXPECT_THAT(ParseFavorites(Bytes{1, 0, 2, 0, 3, 0, 1, 0, 2, 0, 3, 0, 9, 9, 9}),
              ElementsAre(FavoriteEntry{1, 2, 3}));
  std::vector<FavoriteEntry> many;
  // Each key differs, so it is the limit and not the removal of duplicates that shortens the list.
  for (uint16_t key = 0; key < 2 * kMostFavorites; ++key) many.push_back({key, 0, 1});
  EXPECT_EQ(ParseFavorites(ElementBytes(many)).size(), kMostFavorites);
}

}  // namespace
}  // namespace orvo::test
