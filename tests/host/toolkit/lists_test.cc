// The scrolling lists, the containers whose children are dragged, and the sliding panel.
#include "tests/support/lists.h"

#include <gmock/gmock.h>

#include <numeric>

#include "tests/support/gui_test.h"
#include "toolkit/containers/flow_container.h"
#include "toolkit/containers/horizontal_list_container.h"
#include "toolkit/containers/reorder_list_container.h"
#include "toolkit/containers/sliding_panel_container.h"
#include "toolkit/containers/vertical_list_container.h"

namespace orvo::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

bool InSight(const CViewNode& view, const CControl& list) {
  return list.GetView().GetBounds().Contains(view.GetBounds());
}

CViewNode& RowAround(const CViewNode* button) { return *button->GetOwnedAncestor(); }

class VerticalListTest : public GuiTest {
 protected:
  VerticalListTest() { MoveFocusTo(buttons[0]); }

  void ExpectFocusOn(size_t row) {
    Settle();
    EXPECT_EQ(focus(), buttons[row]) << row;
    EXPECT_TRUE(InSight(RowAround(focus()), list)) << row;
  }

  CVerticalListContainer& list =
      Add<CVerticalListContainer>(root(), {Box{100, 100, 420, 240}, VerticalList{.gap = 2}});
  CScrollView& scroll = list.GetScrollView();
  std::vector<CViewNode*> buttons = AddButtonRows(*this, list, 60);
};

TEST_F(VerticalListTest, KeepsTheFocusedRowInSightUnderArrowsWheelAndPaging) {
  for (size_t row = 1; row <= 61; ++row) {
    Press(SCAN_DOWN);
    ExpectFocusOn(std::min<size_t>(row, 59));
  }
  EXPECT_EQ(scroll.GetOffset(), scroll.GetMaxOffset());
  Wheel(20);
  ExpectFocusOn(39);
  Press(SCAN_HOME);
  ExpectFocusOn(0);
  EXPECT_EQ(scroll.GetOffset(), 0);

  // Six rows fit, and the window's edge cuts the seventh.
  for (size_t page = 1; page <= 8; ++page) {
    Press(SCAN_PAGE_DOWN);
    ExpectFocusOn(6 * page);
  }
  SaveScreen("vertical_list");
  for (int page = 0; page < 8; ++page) Press(SCAN_PAGE_UP);
  ExpectFocusOn(0);
  Press(SCAN_END);
  ExpectFocusOn(59);
  EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(VerticalListTest, AHeldKeyDoesNotOutrunTheScrolling) {
  for (int repeat = 0; repeat < 40; ++repeat) {
    Press(SCAN_DOWN);
    Wait(30);
    EXPECT_LE(focus()->GetAbsY(), list.GetView().GetBounds().bottom + theme::kGap);
  }
}

TEST_F(VerticalListTest, PassesOverRowsThatCannotTakeTheFocus) {
  ControlOf(&RowAround(buttons[1]))->SetState(ControlState::kHidden);
  ControlOf(buttons[2])->SetState(ControlState::kDisabled);
  CControl::RemoveFocusables({&buttons[3], 1});
  Press(SCAN_DOWN);
  ExpectFocusOn(4);

  list.ShowLastRow();
  Settle();
  EXPECT_TRUE(InSight(*buttons[59], list));
  Press(SCAN_UP);
  ExpectFocusOn(0);
}

TEST_F(VerticalListTest, StaysWithinItsLimitsUnderDragAndFling) {
  Drag({400, 150}, {400, 300}, 8);
  Settle();
  EXPECT_EQ(scroll.GetOffset(), 0);

  Drag({400, 330}, {400, 130}, 8);
  EXPECT_EQ(scroll.GetOffset(), 200);
  for (int step = 0; step < 40; ++step) {
    Wait(50);
    ASSERT_LE(scroll.GetOffset(), scroll.GetMaxOffset());
  }
  EXPECT_EQ(scroll.GetOffset(), scroll.GetMaxOffset());
  EXPECT_EQ(focus(), buttons[0]);

  Drag({400, 140}, {400, 200}, 6);
  Press(SCAN_DOWN);
  ExpectFocusOn(1);

  list.ScrollTo(scroll.GetMaxOffset());
  for (size_t row = 3; row < 60; ++row) list.GetContentView().RemoveChild(RowAround(buttons[row]));
  Turn();
  EXPECT_EQ(scroll.GetOffset(), 0);
  EXPECT_FALSE(scroll.GetThumb().GetVisible());
}

TEST_F(VerticalListTest, ADragEndsWithTheButtonEvenIfThePressedRowIsGone) {
  MoveTo(CenterOf(*buttons[5]));
  PressButton();
  MoveTo(CenterOf(*buttons[5]) - Point{0, 40});
  ASSERT_EQ(scroll.GetOffset(), 40);
  list.GetContentView().RemoveChild(RowAround(buttons[5]));
  ReleaseButton();
  MoveTo({400, 110});
  EXPECT_EQ(scroll.GetOffset(), 40);
}

TEST_F(GuiTest, TheThumbShowsThePlaceAndCanBeDragged) {
  auto& list = Add<CVerticalListContainer>(root(), {Box{0, 0, 200, 250}});
  auto& row = Add<CControl>(list.GetContentView(), {Sized{200, 1000}});
  const CScrollView& scroll = list.GetScrollView();
  list.ScrollTo(500);
  Turn();
  EXPECT_EQ(scroll.GetThumb().GetBounds(), Rect::Of({190, 125}, {3, 63}));
  EXPECT_EQ(PixelAt({191, 130}), theme::kScrollThumb);
  Drag({191, 130}, {191, 105}, 8);
  Settle();
  EXPECT_EQ(scroll.GetOffset(), 400);

  row.GetView().SetHeight(251);
  Turn();
  Drag({50, 200}, {50, 20});
  EXPECT_EQ(scroll.GetOffset(), 1);
}

TEST_F(GuiTest, AHorizontalListWrapsScrollsAndActivates) {
  auto& strip = Add<CHorizontalListContainer>(
      root(), {Box{0, 0, 300, 30}, HorizontalList{.gap = 4}, property::kActivateFocusedItem(true)});
  std::vector<int> activated;
  for (int i = 0; i < 5; ++i) {
    AddButton(*this, strip).SetCallback([&activated, i](BoundRecord*, ControlReport& report) {
      if (report.code == CallbackCode::kActivated) activated.push_back(i);
    });
  }
  CGuiApplication::Instance().FocusFirst();
  for (const ScanCode key : {SCAN_LEFT, SCAN_LEFT, SCAN_RIGHT, SCAN_RIGHT}) {
    Press(key);
    Settle();
    EXPECT_TRUE(InSight(*focus(), strip));
  }
  strip.ApplyProperties(Properties{property::kNoWrap(true)});
  Press(SCAN_LEFT);
  EXPECT_THAT(activated, ElementsAreArray({4, 3, 4, 0}));
}

class ReorderListTest : public GuiTest {
 protected:
  static constexpr int kPitch = kRowSize.height + 6;

  ReorderListTest() {
    std::iota(ids.begin(), ids.end(), 100);
    list.SetDisplayValue(ids);
  }

  void DragBy(size_t row, int distance, int moves = 4) {
    const Point from = CenterOf(*buttons[row]);
    Drag(from, from + Point{30, distance}, moves);
  }

  // What is reported, what is seen and where the keys go must all agree.
  void ExpectOrder(const RowIds& order) {
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().code, CallbackCode::kActivated);
    EXPECT_THAT(reports.back().value.ids(), ElementsAreArray(order));
    Press(SCAN_HOME);
    CGuiApplication::Instance().FocusFirst();
    for (size_t place = 0; place < order.size(); ++place, Press(SCAN_DOWN)) {
      ASSERT_EQ(focus(), buttons[order[place] - 100]) << place;
      EXPECT_EQ(RowAround(focus()).GetPosition(),
                (Point{0, 10 + static_cast<int>(place) * kPitch}));
    }
  }

  CReorderListContainer& list =
      Add<CReorderListContainer>(root(), {Box{100, 50, 420, 520}, VerticalList{10, 6}});
  std::vector<CViewNode*> buttons = AddButtonRows(*this, list, 12);
  RowIds ids = RowIds(12);
};

TEST_F(ReorderListTest, SwapsPastTheMiddleAndSnapsBackOtherwise) {
  DragBy(10, 22);
  ExpectOrder(ids);
  DragBy(10, 25);
  std::swap(ids[10], ids[11]);
  ExpectOrder(ids);
  DragBy(1, -25);
  std::swap(ids[0], ids[1]);
  ExpectOrder(ids);
  EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(ReorderListTest, OneQuickMovePassesEveryRowAndTheIdsStayWithTheRows) {
  const RowIds given = ids;
  DragBy(0, 650, 1);
  std::rotate(ids.begin(), ids.begin() + 1, ids.end());
  ExpectOrder(ids);

  list.SetDisplayValue(given);
  list.GetContentView().RemoveChild(RowAround(buttons[5]));
  std::erase(ids, 105);
  DragBy(3, 0);
  ExpectOrder(ids);
}

TEST_F(ReorderListTest, ScrollsToTheFocusAndSurvivesTheLossOfTheDraggedRow) {
  list.GetView().SetHeight(150);
  MoveFocusTo(buttons[0]);
  Wheel(-11);
  Settle();
  EXPECT_TRUE(InSight(*buttons[11], list));
  list.ResetLayout();
  EXPECT_TRUE(InSight(*buttons[0], list));

  MoveTo(CenterOf(*buttons[0]));
  PressButton();
  MoveTo(CenterOf(*buttons[2]));
  list.GetContentView().RemoveChild(RowAround(buttons[0]));
  ReleaseButton();
  EXPECT_THAT(reports, IsEmpty());
  EXPECT_EQ(RowAround(buttons[1]).GetY(), 10);
}

TEST_F(GuiTest, AFlowContainerGivesTheKeysTheDraggedOrder) {
  auto& flow = Add<CFlowContainer>(root(), {Box{50, 50, 500, 60}, Spacing{{10, 10}, {10, 10}}});
  CViewNode* views[3];
  for (CViewNode*& view : views) view = &AddButton(*this, flow).GetView();
  const Point first = CenterOf(*views[0]);
  Drag(first, first + Point{60, 200});
  EXPECT_EQ(views[0]->GetPosition(), (Point{10, 10}));

  Drag(first, first + Point{80, 0});
  EXPECT_EQ(views[1]->GetX(), 10);
  EXPECT_EQ(views[0]->GetX(), 140);
  MoveFocusTo(views[2]);
  Press(SCAN_LEFT);
  EXPECT_EQ(focus(), views[0]);
  Press(SCAN_HOME);
  EXPECT_EQ(focus(), views[1]);
}

TEST_F(GuiTest, AChildLargerThanItsContainerStaysPutUnderADrag) {
  auto& flow = Add<CFlowContainer>(root(), {Box{50, 50, 100, 20}, Spacing{{10, 10}, {0, 0}}});
  const CViewNode& child = AddButton(*this, flow).GetView();
  MoveTo({70, 65});
  PressButton();
  for (const Point far : {Point{400, 400}, Point{0, 0}}) {
    MoveTo(far);
    EXPECT_EQ(child.GetPosition(), (Point{10, 10}));
  }
}

TEST_F(GuiTest, ASlidingPanelOpensAtItsCornerAndClosesToTheLeft) {
  CViewNode& outside = Add<CButton>(root(), {At{10, 10}}).GetView();
  auto& panel = Add<CSlidingPanelContainer>(root(), {Box{600, 100, 200, 300}, VerticalList{30, 4}});
  CViewNode& first = AddButton(*this, panel).GetView();
  CViewNode& second = AddButton(*this, panel).GetView();
  MoveTo({750, 105});
  Settle();
  EXPECT_FALSE(first.IsShown());

  MoveTo({785, 105});
  Wait(350);
  EXPECT_NEAR(panel.GetView().GetX(), 775, 5);
  Settle();
  MoveTo({790, 300});
  MoveTo({900, 300});
  Settle();
  EXPECT_EQ(panel.GetView().GetX(), 600);
  Click(first);
  Press(SCAN_DOWN);
  EXPECT_EQ(focus(), &second);

  MoveTo({500, 140});
  Settle();
  EXPECT_FALSE(panel.GetView().GetVisible());
  EXPECT_EQ(focus(), &outside);
}

}  // namespace
}  // namespace orvo::test
