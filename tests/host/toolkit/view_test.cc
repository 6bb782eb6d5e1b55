#include <functional>

#include "tests/host/toolkit/probe.h"
#include "toolkit/application/control_timer_service.h"
#include "toolkit/application/deferred_call.h"
#include "toolkit/render/redraw_manager.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using ViewTest = ProbeTest;

// Stacks the visible children, and counts its passes.
class Column final : public CLayoutManager {
 public:
  void Layout(CViewNode& container) override {
    EXPECT_FALSE(std::exchange(in_pass_, true));
    ++passes;
    int y = 0;
    for (CViewNode& child : container.children()) {
      if (!child.GetVisible() || child.GetLayoutExempt()) continue;
      child.SetY(y);
      y += child.GetHeight();
    }
    in_pass_ = false;
  }

  void DetachChild(CViewNode&, CViewNode& child) override {
    EXPECT_EQ(child.GetParent(), nullptr);
    detached_heights.push_back(child.GetHeight());
  }

  int passes = 0;
  std::vector<int> detached_heights;

 private:
  bool in_pass_ = false;
};

TEST_F(ViewTest, ALayoutFollowsItsChildrenAndAHeldFillLaysOutOnce) {
  CViewNode& list = AddBlock(root(), {0, 0, 100, 0});
  const Ref<Column> column = MakeRef<Column>();
  list.SetAutoHeight(true);
  list.SetLayoutClient(column);
  {
    const LayoutHold hold(list);
    for (int row = 1; row <= 100; ++row) MakeViewObject<CControl>(list).GetView().SetHeight(row);
  }
  EXPECT_LE(column->passes, 4);
  EXPECT_EQ(list.GetHeight(), 5050);

  list.GetLastChild()->SetVisible(false);
  EXPECT_EQ(list.GetHeight(), 4950);
  list.RemoveChild(*list.GetFirstChild());
  EXPECT_THAT(column->detached_heights, ElementsAre(1));
  EXPECT_EQ(list.GetFirstChild()->GetY(), 0);

  CViewNode& first = *list.GetFirstChild();
  first.SetY(7);
  EXPECT_EQ(first.GetY(), 0);
  first.SetLayoutExempt(true);
  first.SetY(7);
  EXPECT_EQ(first.GetY(), 7);
}

TEST_F(ViewTest, FittingAligningAnchoringAndKeepingInside) {
  CViewNode& parent = AddBlock(root(), {100, 100, 200, 200});
  CViewNode& child = AddBlock(parent, {20, 0, 50, 10});
  AddBlock(parent, {0, 0, 500, 500}).SetVisible(false);
  parent.SetFitMargins(10, 5);
  parent.SetAutoWidth(true);
  parent.FitToChildren();
  EXPECT_EQ(parent.GetSize(), (Size{65, 100}));
  parent.SetAutoWidth(false);

  child.SetVMargin(4);
  child.SetVAlign(Alignment::kEnd);
  child.SetHAlign(Alignment::kCenter);
  parent.SetSize({29, 50});
  EXPECT_EQ(child.GetBounds(), (Rect{100, 136, 130, 146}));

  CViewNode& loose = AddBlock(parent, {-10, 45, 90, 55});
  parent.SetClipChildren(true);
  loose.KeepInsideParent();
  EXPECT_EQ(loose.GetPosition(), (Point{0, 40}));
  loose.SetAnchor(&child);
  parent.SetY(0);
  EXPECT_EQ(loose.GetAbsY(), 76);
}

// A parent's child anchor holds for the children that it takes from then on, and for as long as
// they stay; a child that moves to a parent without one, or whose anchor goes, follows its parent.
TEST_F(ViewTest, AChildAnchorHoldsWhileTheChildStaysAndTheAnchorLasts) {
  CViewNode& parent = AddBlock(root(), {100, 100, 200, 200});
  CViewNode& other = AddBlock(root(), {300, 300, 400, 400});
  CViewNode& anchor = AddBlock(root(), {10, 20, 30, 40});
  CViewNode& before = AddBlock(parent, {1, 2, 3, 4});
  parent.SetChildAnchor(&anchor);
  CViewNode& child = AddBlock(parent, {1, 2, 3, 4});
  EXPECT_EQ(before.GetBounds().origin(), (Point{101, 102}));
  EXPECT_EQ(child.GetBounds().origin(), (Point{11, 22}));

  other.AppendChild(child);
  EXPECT_EQ(child.GetBounds().origin(), (Point{301, 302}));
  parent.AppendChild(child);
  EXPECT_EQ(child.GetBounds().origin(), (Point{11, 22}));
  root().RemoveChild(anchor);
  parent.SetY(50);
  EXPECT_EQ(child.GetBounds().origin(), (Point{101, 52}));
}

// A view aligned along one axis only follows its parent along that one, and stays where it was
// put along the other.
TEST_F(ViewTest, AnAlignmentAlongOneAxisFollowsTheParent) {
  CViewNode& parent = AddBlock(root(), {100, 100, 200, 200});
  CViewNode& across = AddBlock(parent, {5, 7, 15, 17});
  across.SetHAlign(Alignment::kEnd);
  CViewNode& down = AddBlock(parent, {5, 7, 15, 17});
  down.SetVAlign(Alignment::kCenter);
  parent.SetSize({60, 40});
  EXPECT_EQ(across.GetPosition(), (Point{50, 7}));
  EXPECT_EQ(down.GetPosition(), (Point{5, 15}));
}

// Where a child paints on the screen: cut off by an ancestor that clips or keeps a snapshot, turned
// with one that turns, and as it is under one that does neither.
TEST_F(ViewTest, APaintedAreaIsCutOrTurnedByEachAncestorThatDoesSo) {
  struct Case {
    const char* ancestor;
    std::function<void(CViewNode&)> make;
    Rect painted;
  };
  const Case cases[] = {
      {"plain", [](CViewNode&) {}, {140, 90, 220, 110}},
      {"clipping", [](CViewNode& view) { view.SetClipChildren(true); }, {140, 100, 200, 110}},
      {"keeping a snapshot",
       [](CViewNode& view) { view.SetCacheSnapshot(true); },
       {140, 100, 200, 110}},
      {"turned half round about its middle",
       [](CViewNode& view) {
         view.SetPivotX(50);
         view.SetPivotY(50);
         view.SetRotation(180);
       },
       {79, 189, 161, 211}},
  };
  for (const Case& c : cases) {
    CViewNode& ancestor = AddBlock(root(), {100, 100, 200, 200});
    c.make(ancestor);
    const CViewNode& child = AddBlock(AddBlock(ancestor, {0, 0, 100, 100}), {40, -10, 120, 10});
    EXPECT_EQ(child.GetPaintedArea(), c.painted) << c.ancestor;
    root().RemoveChild(ancestor);
  }
}

TEST_F(ViewTest, HitTestsPassThroughViewsThatAreNoTargets) {
  CViewNode& target = AddBlock(root(), {0, 0, 100, 100});
  target.SetHitTarget(true);
  CViewNode& outside = AddBlock(target, {150, 0, 200, 50});
  outside.SetHitTarget(true);
  CViewNode& over = AddBlock(root(), {0, 0, 50, 50});

  EXPECT_EQ(root().HitTest({10, 10}, HitMode::kAnyView), &over);
  EXPECT_EQ(root().HitTest({10, 10}, HitMode::kTargetsOnly), &target);
  EXPECT_EQ(root().HitTest({160, 10}, HitMode::kTargetsOnly), &outside);
  target.SetClipChildren(true);
  EXPECT_EQ(root().HitTest({160, 10}, HitMode::kTargetsOnly), &root());
  EXPECT_EQ(root().HitTest({100, 10}, HitMode::kTargetsOnly), &root());
}

TEST_F(ViewTest, TheFocusSearchResumesWhereTheFocusWasAndMarksFollowThePath) {
  CViewNode& hidden = AddBlock(root(), {});
  AddProbe("hidden", {}, &hidden);
  hidden.SetVisible(false);
  CViewNode& list = AddBlock(root(), {});
  Probe& first = AddProbe("first", {}, &list);
  Probe& second = AddProbe("second", {}, &list);
  AddProbe("disabled", {}, &list).SetState(ControlState::kDisabled);
  EXPECT_EQ(CViewNode::FindNextFocusable(&hidden), &first.GetView());
  EXPECT_EQ(CViewNode::FindPrevFocusable(&list), &second.GetView());

  root().SetLinkMarking(true);
  root().SetUserData(&list);
  for (Probe* probe : {&first, &second}) {
    list.SetUserData(&probe->GetView());
    root().MarkLastLinked();
  }
  EXPECT_EQ(CViewNode::FindNextFocusable(&hidden), &second.GetView());
  EXPECT_TRUE(second.IsMarked() && !first.IsMarked());
}

TEST_F(ViewTest, ADestroyedViewIsForgottenEverywhere) {
  CViewNode& page = AddBlock(root(), {0, 0, 200, 200});
  CViewNode& view = AddProbe("a", {0, 0, 100, 100}, &page).GetView();
  ViewTimer timer;
  timer.SetView(&view);
  CControlTimerService::Instance().AddTimer(timer, 1);
  CDeferredCall listener([] {});
  view.AddListener(listener, ViewChange::kSize);
  CRedrawManager::Instance().SetFallbackKeyView(&view);
  application.SetFocus(view);
  FocusedView() = &view;
  root().SetLinkMarking(true);
  root().SetUserData(&view);
  root().MarkLastLinked();
  MoveTo({10, 10});
  PressButton();
  TakeNotes();

  root().RemoveChild(page);
  MoveTo({300, 300});
  ReleaseButton();
  Press(SCAN_DOWN);
  Wait(300);
  root().MarkLastLinked();
  EXPECT_THAT(TakeNotes(), IsEmpty());
  EXPECT_FALSE(focus() || FocusedView() || root().GetUserData());
  EXPECT_EQ(CControl::FindFocusable(FocusQuery::kFirst), nullptr);
}

TEST_F(ViewTest, AnyHandlerMayRemoveItsOwnWidget) {
  AddProbe("other", {500, 500, 10, 10});
  for (const char* moment : {"move", "down", "up", "focus", "click", "key", "leave", "blur"}) {
    application.FocusFirst();
    CViewNode& page = AddBlock(root(), {0, 0, 200, 200});
    const WeakRef probe(&AddProbe("a", {0, 0, 100, 100}, &page));
    probe->reactions[moment] = [&] { root().RemoveChild(page); };
    Click({10, 10});
    Press(u'x');
    Click({505, 505});
    EXPECT_FALSE(probe) << moment;
  }
}

}  // namespace
}  // namespace orvo::test
