// The tree of nodes that open and close.
#include <gmock/gmock.h>

#include "tests/support/gui_test.h"
#include "tests/support/lists.h"
#include "toolkit/containers/vertical_list_container.h"

namespace orvo::test {
namespace {

constexpr int kTitleHeight = 23;

// A holds B, a disabled node and C, which holds D. Twenty leaves follow.
class TreeTest : public GuiTest {
 protected:
  TreeTest() {
    disabled.SetState(ControlState::kDisabled);
    for (int i = 0; i < 20; ++i) leaves.push_back(&AddTreeNode(*this, list, Numbered(u"Leaf", i)));
    MoveFocusTo(&a.GetView());
  }

  void ExpectWalk(ScanCode key, std::initializer_list<CTreeNodeContainer*> nodes) {
    for (const CTreeNodeContainer* node : nodes) {
      Press(key);
      EXPECT_EQ(focus(), &node->GetView());
      EXPECT_TRUE(list.GetView().GetBounds().Contains(node->GetTitleView().GetBounds()));
    }
  }

  CVerticalListContainer& list =
      Add<CVerticalListContainer>(root(), {Box{100, 100, 400, 8 * kTitleHeight}});
  CTreeNodeContainer& a = AddTreeNode(*this, list, u"Advanced", /*expandable=*/true);
  CTreeNodeContainer& b = AddTreeNode(*this, a, u"Boot guard");
  CTreeNodeContainer& disabled = AddTreeNode(*this, a, u"Disabled");
  CTreeNodeContainer& c = AddTreeNode(*this, a, u"Cores", /*expandable=*/true);
  CTreeNodeContainer& d = AddTreeNode(*this, c, u"Deep sleep");
  std::vector<CTreeNodeContainer*> leaves;
};

TEST_F(TreeTest, TheKeysWalkWhatIsShownInReadingOrder) {
  EXPECT_EQ(a.GetView().GetHeight(), kTitleHeight);
  ExpectWalk(SCAN_DOWN, {leaves[0]});
  ExpectWalk(SCAN_UP, {&a, &a});
  Press(SCAN_RIGHT);
  ExpectWalk(SCAN_DOWN, {&b, &c});
  Press(SCAN_RIGHT);
  EXPECT_EQ(leaves[0]->GetView().GetY(), 4 * kTitleHeight);
  EXPECT_EQ(d.GetView().GetBounds().right, a.GetView().GetBounds().right);
  ExpectWalk(SCAN_DOWN, {&d, leaves[0]});
  ExpectWalk(SCAN_UP, {&d, &c, &b, &a});
  ExpectWalk(SCAN_PAGE_DOWN, {leaves[11], leaves[19]});
  ExpectWalk(SCAN_PAGE_UP, {leaves[4], &a});
  ExpectWalk(SCAN_END, {leaves[19]});
}

TEST_F(TreeTest, ClosingABranchTakesTheFocusOutOfIt) {
  list.GetView().BroadcastEvent(WidgetEvent::kExpand);
  for (CTreeNodeContainer* refreshed : {&a, &c, &d}) refreshed->SetState(ControlState::kNormal);
  EXPECT_FALSE(disabled.GetView().GetVisible());
  Click(d.GetTitleView());
  EXPECT_EQ(focus(), &d.GetView());
  MoveTo({470, CenterOf(b.GetView()).y});
  SaveScreen("tree");
  EXPECT_TRUE(MatchesFullRepaint());

  c.Collapse();
  EXPECT_EQ(focus(), &c.GetView());
  list.GetView().BroadcastEvent(WidgetEvent::kCollapse);
  EXPECT_EQ(focus(), &a.GetView());
  EXPECT_EQ(a.GetView().GetHeight(), kTitleHeight);
  EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(TreeTest, TheArrowTogglesAndTheTrailingAreaActivates) {
  Click(Point{121, 110});
  EXPECT_FALSE(a.IsExpanded());
  Click(Point{120, 110});
  EXPECT_TRUE(a.IsExpanded());

  reports.clear();
  Click(Point{470, CenterOf(b.GetView()).y});
  Press(u'\r');
  ASSERT_THAT(ReportedCodes(),
              ::testing::ElementsAre(CallbackCode::kRowFocus, CallbackCode::kActivated,
                                     CallbackCode::kActivated));
  EXPECT_EQ(reports[0].value.number(), 3);
  EXPECT_EQ(reports[1].value.number(), 0);
}

TEST_F(TreeTest, FocusAndHoverRepaintOnlyTheTitleRow) {
  a.Expand();
  c.Expand();
  MoveTo({600, 600});
  Settle();
  const auto row = [](const CTreeNodeContainer& node) {
    const CViewNode& view = node.GetView();
    return Rect::Of({view.GetAbsX(), view.GetAbsY()}, {view.GetWidth(), kTitleHeight});
  };
  const auto cursor = [](Point at) { return Rect::Of(at, {32, 32}); };
  // Each rectangle that reaches the display lies in one of the places.
  const auto repaints_only = [&](auto change, std::initializer_list<Rect> places) {
    firmware.screen.ClearBlts();
    change();
    Settle();
    EXPECT_FALSE(firmware.screen.blts().empty());
    for (const FakeScreen::BltCall& blt : firmware.screen.blts()) {
      const Rect painted = Rect::Of({int(blt.x), int(blt.y)}, {int(blt.width), int(blt.height)});
      EXPECT_TRUE(std::ranges::any_of(places, [&](Rect place) { return place.Contains(painted); }))
          << painted.left << "," << painted.top << " " << painted.width() << "x"
          << painted.height();
    }
  };
  repaints_only([&] { MoveFocusTo(&c.GetView()); }, {row(a), row(c)});
  const Point over_a = CenterOf(a.GetTitleView());
  // The row and the cursor beside it may be painted as one.
  const Rect hover = row(a).Union(cursor(over_a));
  repaints_only([&] { MoveTo(over_a); }, {hover, cursor({600, 600})});
  repaints_only([&] { MoveTo({600, 600}); }, {hover, cursor({600, 600})});
  EXPECT_TRUE(MatchesFullRepaint());
}

}  // namespace
}  // namespace orvo::test
