#include "tests/host/toolkit/probe.h"
#include "toolkit/application/control_timer_service.h"
#include "toolkit/application/deferred_call.h"
#include "toolkit/motion/animation_table.h"

namespace orvo::test {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;

class LoopTest : public ProbeTest {
 protected:
  // With one turn at the end, as after a long operation.
  void Jump(int milliseconds) {
    firmware.events.Advance(Milliseconds(milliseconds));
    Turn();
  }

  CControlTimerService& timers = CControlTimerService::Instance();
};

TEST_F(LoopTest, EachNestedLoopEndsByItselfAndOnlyTheMainOneServesTheHost) {
  struct : GuiHost {
    void ApplyPackageNotifications() override {
      EXPECT_FALSE(CGuiApplication::Instance().IsNested());
    }
    void ShowRequestedPage() override { ++turns; }
    int turns = 0;
  } host;
  Seam<GuiHost>::Connect(host);
  Notes order;
  const auto open = [&](const char* name) {
    return [&, name] {
      application.RunNested();
      order.emplace_back(name);
    };
  };
  CDeferredCall outer(open("outer closed"));
  CDeferredCall inner(open("inner closed"));
  firmware.keyboard.WhenWaiting({
      [&] { outer.Post(); },
      [&] { inner.Post(); },
      [&] { application.QuitNested(); },
      [&] { order.emplace_back("still in the outer"); },
      [&] { application.QuitNested(); },
      [&] { application.Quit(); },
  });
  application.Run();
  EXPECT_THAT(order, ElementsAre("inner closed", "still in the outer", "outer closed"));
  EXPECT_GT(host.turns, 0);
}

// Work that waits for a quiet turn waits while anything comes in or is drawn: here each piece has
// the next turn draw, so that every other turn at most is quiet.
TEST_F(LoopTest, IdleWorkIsDoneOnlyInTurnsInWhichNothingCameInOrWasDrawn) {
  CViewNode& block = AddBlock(root(), {0, 0, 10, 10}, kRed);
  struct : GuiHost {
    void ShowRequestedPage() override { ++turns; }
    void WorkWhileIdle() override { block->SetBackgroundColor(++pieces % 2 != 0 ? kGreen : kRed); }
    CViewNode* block = nullptr;
    int turns = 0;
    int pieces = 0;
  } host;
  host.block = &block;
  Seam<GuiHost>::Connect(host);
  firmware.keyboard.WhenWaiting({[&] { application.Quit(); }});
  application.Run();
  EXPECT_GT(host.pieces, 2);
  EXPECT_LE(host.pieces, host.turns / 2 + 1);
}

TEST_F(LoopTest, TimersCatchUpOnceEvenFromADialogAndCanBeReleased) {
  int ticks = 0;
  ControlTimer timer([&] {
    if (++ticks == 1) application.RunSinglePass();
  });
  timers.AddTimer(timer, 1);
  Jump(350);
  EXPECT_EQ(ticks, 3);
  Jump(50);
  EXPECT_EQ(ticks, 4);
  timers.ReleaseTimer(timer);

  std::optional<ControlTimer> once;
  timers.AddTimer(once.emplace([&] { once.reset(); }), 2);
  ViewTimer page;
  page.SetView(&AddProbe("page", {}).GetView());
  timers.AddTimer(page, 10);
  Jump(2000);
  EXPECT_EQ(ticks, 4);
  EXPECT_THAT(TakeNotes(), ElementsAre("page timer", "page timer"));
}

// A periodic refresh that falls due as a key comes in waits until the key's frame has gone out.
TEST_F(LoopTest, AKeysFrameGoesOutBeforeTheTimersThatFellDueWithIt) {
  Notes order;
  CViewNode& block = AddBlock(root(), {0, 0, 10, 10}, kRed);
  Probe& probe = AddProbe("probe", {Box{20, 20, 10, 10}});
  probe.takes_keys = true;
  application.SetFocus(probe.GetView());
  struct final : GuiEventHandler {
    void OnEvent(GuiEvent) override { order->emplace_back("painted"); }
    Notes* order = nullptr;
  } painted;
  painted.order = &order;
  application.RegisterEventHandler(painted, GuiEvent::kPaint);
  ControlTimer timer([&] { order.emplace_back("ticked"); });
  timers.AddTimer(timer, 1);
  Turn();
  for (int key = 0; key < 2; ++key) {
    order.clear();
    probe.reactions["key"] = [&] {
      block.SetBackgroundColor(key == 0 ? kGreen : kBlue);
      order.emplace_back("key");
    };
    firmware.events.Advance(Milliseconds(CControlTimerService::kTickInMilliseconds));
    firmware.keyboard.Press(Key(SCAN_DOWN));
    application.RunSinglePass();
    application.RunSinglePass();
    EXPECT_THAT(order, ElementsAre("key", "painted", "ticked"));
  }
  // A key in every turn holds them off every other turn, and they catch up.
  order.clear();
  std::vector<ptrdiff_t> ticks_so_far;
  for (int turn = 0; turn < 4; ++turn) {
    firmware.events.Advance(Milliseconds(CControlTimerService::kTickInMilliseconds));
    firmware.keyboard.Press(Key(SCAN_DOWN));
    application.RunSinglePass();
    ticks_so_far.push_back(std::ranges::count(order, "ticked"));
  }
  EXPECT_THAT(ticks_so_far, ElementsAre(0, 2, 2, 4));
}

TEST_F(LoopTest, TheCounterConvertsWithoutOverflow) {
  EXPECT_EQ(GetTscFrequency(), 3'000'000'000);
  EXPECT_EQ(TscToMilliseconds(UINT64_MAX), UINT64_MAX / 3'000'000);
}

TEST_F(LoopTest, DeferredCallsRunOnceNewestFirstAndUntilNoneIsLeft) {
  std::string order;
  std::optional<CDeferredCall> doomed;
  std::optional<CDeferredCall> newest;
  CDeferredCall oldest([&] {
    order += 'o';
    if (order.size() < 3) newest->Post();
  });
  doomed.emplace([&] { order += 'd'; });
  newest.emplace([&] {
    order += 'n';
    doomed.reset();
  });
  CViewNode& view = AddBlock(root(), {});
  view.AddListener(oldest, ViewChange::kSize);
  view.AddListener(*doomed, ViewChange::kX);
  view.AddListener(*newest, ViewChange::kRaised);
  view.SetWidth(1);
  view.SetHeight(1);
  view.SetX(1);
  Turn();
  view.SetY(1);
  Turn();
  EXPECT_EQ(order, "non");
}

class AnimationTest : public LoopTest, public AnimationClient {
 protected:
  static constexpr double kFinished = -1;

  void OnAnimationProgress(CAnimation&, double eased) override { seen_.push_back(eased); }
  void OnAnimationFinished(CAnimation&) override { seen_.push_back(kFinished); }

  std::vector<double> After(int milliseconds) {
    Jump(milliseconds);
    return std::exchange(seen_, {});
  }

  static auto About(double value) { return DoubleNear(value, 0.02); }

 private:
  std::vector<double> seen_;
};

TEST_F(AnimationTest, ARunPausesEndsOnItsEndValueAndThenCostsNothing) {
  CAnimation animation(*this, 400, EaseOutQuad);
  animation.Start();
  EXPECT_THAT(After(200), ElementsAre(About(0.75)));
  animation.Stop();
  EXPECT_THAT(After(300), IsEmpty());
  animation.Resume();
  EXPECT_THAT(After(0), ElementsAre(About(0.75)));
  EXPECT_THAT(After(999), ElementsAre(1, kFinished));
  EXPECT_FALSE(CAnimationTable::Instance().IsActive());
}

TEST_F(AnimationTest, AnAutoReversingRunComesBackToZero) {
  std::optional<CAnimation> animation(std::in_place, *this, 400, EaseLinear,
                                      AnimationLoop::kAutoReverse);
  animation->Start();
  EXPECT_THAT(After(400), ElementsAre(1, kFinished));
  EXPECT_THAT(After(100), ElementsAre(About(0.75)));
  EXPECT_THAT(After(300), ElementsAre(0, kFinished));
  animation.reset();
  EXPECT_THAT(After(100), IsEmpty());
}

class DragTest : public GuiTest {
 protected:
  CControl& AddDraggable(DragAction action, CViewNode* parent = nullptr) {
    auto& control = Add<CControl>(parent != nullptr ? *parent : root(), {Box{100, 100, 50, 50}});
    control.SetDragAction(action);
    return control;
  }
};

TEST_F(DragTest, MovingAndResizingKeepToTheirAxesAndLimits) {
  CControl& moved = AddDraggable(DragAction::kMove);
  moved.GetFlingTracker().SetLimits(Axis::kX, {.minimum = -1});
  Drag({140, 110}, {0, 50});
  MoveTo({600, 600});
  EXPECT_EQ(moved.GetView().GetPosition(), (Point{-1, 40}));

  CControl& resized = AddDraggable(DragAction::kResize);
  resized.GetResizeBehavior().SetMode(DragAxes::kY);
  resized.GetResizeBehavior().SetLimits(Axis::kY, {.maximum = 80});
  Drag({140, 140}, {300, 300});
  EXPECT_EQ(resized.GetView().GetSize(), (Size{50, 80}));
}

TEST_F(DragTest, ADragEndsWithACancelOrWithItsWidget) {
  for (int i = 0; i < 10; ++i) {
    CControl& control = AddDraggable(DragAction::kMove);
    MoveTo({110, 110});
    PressButton();
    EXPECT_TRUE(control.CopyFlingTracker().IsDragging());
    if (i == 9) {
      CGuiApplication::Instance().CancelPointerListeners();
      MoveTo({300, 300});
      EXPECT_EQ(control.GetView().GetX(), 100);
    }
    root().RemoveChild(control.GetView());
    MoveTo({200, 200});
    ReleaseButton();
  }
}

TEST_F(DragTest, AFlingGlidesToRestOnAPageBoundaryOrALimit) {
  struct {
    int moves;
    int page;
    AxisLimits limits;
    int lowest_end;
    int highest_end;
  } const cases[] = {
      // 14 pixels in a little over 10 ms glide about 700 more.
      {5, 0, {}, 750, 870},
      {4, 0, {}, 156, 156},
      {5, 500, {}, 1000, 1000},
      {5, 0, {.maximum = 300}, 300, 300},
  };
  for (const auto& c : cases) {
    CControl& control = AddDraggable(DragAction::kFling);
    control.GetAnimator().SetPageSize({c.page, 0});
    control.GetAnimator().SetLimits(Axis::kX, c.limits);
    Drag({110, 110}, {110 + 14 * c.moves, 110}, c.moves);
    Settle();
    EXPECT_GE(control.GetView().GetX(), c.lowest_end);
    EXPECT_LE(control.GetView().GetX(), c.highest_end);
    root().RemoveChild(control.GetView());
  }
}

TEST_F(DragTest, AThumbMovesTheContentAgainstThePointerInProportion) {
  CControl& content = AddDraggable(DragAction::kFling, &AddBlock(root(), {0, 0, 200, 200}));
  content.GetView().SetHeight(800);
  content.GetAnimator().SetThumbDrag(true);
  Drag({110, 110}, {110, 160}, 10);
  Settle();
  EXPECT_EQ(content.GetView().GetY(), 100 - 4 * 50);
}

}  // namespace
}  // namespace orvo::test
