// How pages, dialogs and rows move the focus, and what they report.
#include <gmock/gmock.h>

#include "tests/support/gui_test.h"
#include "tests/support/lists.h"
#include "toolkit/containers/dialog_container.h"
#include "toolkit/containers/horizontal_list_container.h"
#include "toolkit/containers/setup_page_container.h"
#include "toolkit/containers/vertical_list_container.h"

namespace orvo::test {
namespace {

using ::testing::ElementsAre;

class PageTest : public GuiTest {
 protected:
  template <typename Page = CPageContainer>
  Page& AddPage(CViewNode& parent, const Properties& more = {}) {
    return Add<Page>(parent, {Box{0, 0, 600, 400}, more});
  }

  void AddButtons(CControl& parent, std::string_view letters) {
    for (const char letter : letters) {
      CViewNode& view = AddButton(*this, parent).GetView();
      view.SetId(letter);
    }
  }

  // The letter of the focused button after each key, going on from `start` each time.
  std::string Reached(char start, std::initializer_list<KeyData> keys) {
    std::string letters;
    for (const KeyData& key : keys) {
      MoveFocusTo(root().FindById(start));
      Press(key);
      letters += static_cast<char>(focus()->GetId());
    }
    return letters;
  }

  const KeyData left = Key(SCAN_LEFT), right = Key(SCAN_RIGHT), up = Key(SCAN_UP),
                down = Key(SCAN_DOWN), tab = Key(u'\t');
};

TEST_F(PageTest, TheNavigationModeSaysWhichKeysLeaveAPage) {
  auto& outer = AddPage(root());
  AddButtons(outer, "a");
  auto& inner = AddPage(outer.GetView());
  AddButtons(inner, "bc");
  AddButtons(outer, "d");

  struct Case {
    NavigationMode mode;
    std::string_view from_first;  // Left and Up.
    std::string_view from_last;   // Right, Down and Tab.
  };
  const Case cases[] = {
      {NavigationMode::kWrap, "cc", "bbc"},
      {NavigationMode::kWrapOnScreen, "aa", "ddc"},
      {NavigationMode::kSiblings, "ab", "dcb"},
      {NavigationMode::kPassDown, "cb", "bdc"},
      {NavigationMode::kPassUp, "ca", "bcc"},
      {NavigationMode::kPassUpAndDown, "ca", "bdc"},
      {NavigationMode::kLeftAndRightOnly, "bb", "ccc"},
      {NavigationMode::kPassEverything, "aa", "ddc"},
      {NavigationMode{9}, "ab", "dcb"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(static_cast<int>(test.mode));
    inner.ApplyProperties(Properties{property::kNavigationMode(test.mode)});
    EXPECT_EQ(Reached('b', {left, up}), test.from_first);
    EXPECT_EQ(Reached('c', {right, down, tab}), test.from_last);
  }
  EXPECT_EQ(Reached('d', {down}), "a");
}

TEST_F(PageTest, ADialogKeepsTheFocus) {
  auto& page = AddPage(root());
  AddButtons(page, "a");
  auto& dialog = AddPage<CDialogContainer>(page.GetView());
  AddButtons(dialog, "b");
  AddButtons(AddRow(*this, dialog), "c");
  EXPECT_EQ(Reached('b', {left, up, right, down, tab}), "ccccc");
  EXPECT_EQ(Reached('c', {left, up, right, down, tab}), "bbbbb");
}

TEST_F(PageTest, ARowKeepsTheKeysOfItsDirection) {
  auto& page = AddPage(root(), {property::kNavigationMode(NavigationMode::kSiblings)});
  auto& row = AddRow(*this, page);
  AddButtons(row, "abc");
  AddButtons(page, "d");
  const std::pair<RowDirection, std::string_view> cases[] = {{RowDirection::kNone, "cdd"},
                                                             {RowDirection::kArrowsAndTab, "baa"},
                                                             {RowDirection::kArrows, "bad"}};
  for (const auto& [direction, reached] : cases) {
    row.ApplyProperties(Properties{property::kRowDirection(direction)});
    EXPECT_EQ(Reached('c', {left, right, tab}), reached);
  }
}

TEST_F(PageTest, ARowLightsUpReportsAndGrows) {
  auto& page = AddPage(root());
  auto& row = AddRow(*this, page);
  Bind(row, {});
  AddButtons(row, "a");
  Add<CButton>(page.GetView(), {At{0, 200}}).SetCallback({});
  const CViewNode& highlight = row.GetHighlightView();
  EXPECT_EQ(highlight.GetBounds(), Rect::Of({0, 3}, {400, 28}));

  MoveTo({300, 10});
  EXPECT_EQ(highlight.GetBackgroundColor(), theme::kHoverTint);
  CControl& pointed_at = *ControlOf(root().FindById('a'));
  MoveTo(CenterOf(pointed_at.GetView()));
  pointed_at.SetState(ControlState::kDisabled);
  MoveTo({300, 300});
  EXPECT_EQ(highlight.GetBackgroundColor(), kNoColor) << "a disabled child tells of no leave";
  pointed_at.SetState(ControlState::kNormal);

  Click(*root().FindById('a'));
  MoveTo({300, 300});
  EXPECT_EQ(highlight.GetBackgroundColor(), theme::kFocusTint);
  EXPECT_EQ(PixelAt({1, 10}), theme::kFocusEdge);
  Press(SCAN_DOWN);
  EXPECT_EQ(highlight.GetBackgroundColor(), kNoColor);
  ASSERT_THAT(ReportedCodes(), ElementsAre(CallbackCode::kRowFocus, CallbackCode::kRowFocus));
  EXPECT_FALSE(reports[0].value);
  EXPECT_EQ(reports[1].value.number(), kRowLeft);

  row.ApplyProperties(Properties{property::kAutoHeight(true)});
  AddButtons(row, "bcd");
  EXPECT_EQ(row.GetView().GetHeight(), 2 * theme::kFieldHeight + 6);
  row.GetContentView().RemoveChild(*root().FindById('d'));
  EXPECT_EQ(row.GetView().GetHeight(), theme::kFieldHeight + 6);
}

TEST_F(PageTest, TheTabAreaGivesLeftAndRightToItsStrip) {
  auto& area = AddPage<COrvoSetupPageContainer>(root());
  auto& strip = AddPage<CHorizontalListContainer>(area.GetView(), {property::kNoWrap(true)});
  AddButtons(strip, "ab");
  auto& list = AddPage<CVerticalListContainer>(AddPage(area.GetView()).GetView());
  AddButtons(AddRow(*this, list), "c");
  BoundRecord question;
  ControlOf(root().FindById('c'))->BindRecord(&question);

  EXPECT_EQ(Reached('a', {left}), "a");
  EXPECT_EQ(Reached('c', {left, right}), "cb");
  ASSERT_THAT(ReportedCodes(), ElementsAre(CallbackCode::kItemFocused));
  EXPECT_EQ(reports[0].item, &question);
}

TEST_F(PageTest, KeysThatNobodyTakesFindAShownViewOrReachTheApplication) {
  auto& page = AddPage(root());
  AddButtons(AddPage(page.GetView()), "a");
  auto& hidden = AddPage(page.GetView());
  AddButtons(hidden, "b");
  hidden.GetView().SetVisible(false);
  for (const KeyAction action : {KeyAction::kUp, KeyAction::kDown, KeyAction::kEnd}) {
    EXPECT_TRUE(page.OnKeyAction(action));
    EXPECT_EQ(focus()->GetId(), 'a');
  }

  Press(u'x');
  EXPECT_THAT(ReportedCodes(), ElementsAre(CodeOf(KeyAction::kLetter), CodeOf(KeyAction::kLetter)));
  EXPECT_EQ(reports.back().character, u'x');
}

TEST_F(PageTest, ItsTimerRepeatsWhileItLives) {
  auto& page = AddPage(root(), {property::kTimeoutTicks(5)});
  Wait(1050);
  root().RemoveChild(page.GetView());
  Wait(1000);
  EXPECT_THAT(ReportedCodes(), ElementsAre(CallbackCode::kTimer, CallbackCode::kTimer));
}

TEST_F(PageTest, SlidesHomeAndFadesOutHoweverTheMoveEnds) {
  auto& page = AddPage(root(), {At{20, 30}});
  CViewNode& view = page.GetView();
  page.StartMove();
  Wait(200);
  EXPECT_NEAR(view.GetX(), 20 + 525, 15);
  EXPECT_TRUE(IsRefreshHeld());
  page.StopMove();
  EXPECT_EQ(view.GetPosition(), (Point{20, 30}));
  EXPECT_FALSE(IsRefreshHeld());

  page.SetFadeOut(true);
  page.StartMove();
  Wait(300);
  EXPECT_NEAR(view.GetAlpha(), 147, 15);
  Settle();
  EXPECT_FALSE(view.GetVisible());
  EXPECT_EQ(view.GetAlpha(), kOpaqueAlpha);

  page.StartMove();
  root().RemoveChild(view);
  EXPECT_FALSE(IsRefreshHeld());
}

// Pages readied for a switch: the one going stays in sight while hidden until it has faded, and the
// one coming, placed while hidden, first shows where its slide begins.
TEST_F(PageTest, ReadiedWhileHiddenTheyMoveFromWhereTheyWereLeft) {
  auto& going = AddPage(root(), {At{20, 30}});
  auto& coming = AddPage(root(), {At{20, 30}});
  coming.SetState(ControlState::kHidden);
  going.SetFadeOut(true);
  going.SetState(ControlState::kHidden);
  coming.PlaceForMove();
  coming.SetState(ControlState::kNormal);
  EXPECT_TRUE(going.GetView().GetVisible());
  EXPECT_EQ(coming.GetView().GetPosition(), (Point{20 + 600, 30}));

  going.StartMove();
  coming.StartMove();
  Wait(200);
  EXPECT_TRUE(going.GetView().GetVisible());
  EXPECT_NEAR(coming.GetView().GetX(), 20 + 525, 15);
  Settle();
  EXPECT_FALSE(going.GetView().GetVisible());
  EXPECT_EQ(coming.GetView().GetPosition(), (Point{20, 30}));
  EXPECT_TRUE(MatchesFullRepaint());
}

}  // namespace
}  // namespace orvo::test
