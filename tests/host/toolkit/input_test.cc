#include "refboard/gui/tablet_reports.h"
#include "tests/host/toolkit/probe.h"
#include "toolkit/render/redraw_manager.h"

namespace orvo::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class InputTest : public ProbeTest {
 protected:
  std::vector<CViewNode*> FocusOrder() {
    std::vector<CViewNode*> order;
    for (CViewNode* view = manager.FindFocusable(FocusQuery::kFirstEnabled); view != nullptr;
         view = manager.FindFocusable(FocusQuery::kNext)) {
      manager.SetFocus(*order.emplace_back(view));
    }
    return order;
  }

  CFocusManager& manager = CFocusManager::Instance();
  Probe& a = AddProbe("a", {0, 0, 100, 100});
  Probe& b = AddProbe("b", {200, 0, 100, 100});
  Probe& c = AddProbe("c", {400, 0, 100, 100});
  CViewNode* const va = &a.GetView();
  CViewNode* const vb = &b.GetView();
  CViewNode* const vc = &c.GetView();
};

TEST_F(InputTest, AClickMovesTheFocusFirst) {
  application.SetFocus(*va);
  MoveTo({10, 10});
  TakeNotes();
  MoveTo({210, 10});
  PressButton();
  pointer.Report({225, 10}, PointerButtons::kClick);
  Turn();
  EXPECT_THAT(TakeNotes(), ElementsAre("a leave", "b move", "b down", "a outside", "b up", "a blur",
                                       "b focus", "b click", "b move"));

  PressButton();
  PressButton(PointerButtons::kDoubleClick);
  EXPECT_THAT(TakeNotes(), ElementsAre("b down", "b tertiary", "b up", "b click"));
}

TEST_F(InputTest, AMoveAnotherButtonACancelOrHidingSpoilsTheClick) {
  const std::function<void()> spoilers[] = {
      [&] {
        MoveTo({6, 5});
      },
      [&] { PressButton(PointerButtons::kSecondary); },
      [&] { application.CancelPointerListeners(); },
      [&] { a.SetState(ControlState::kHidden); },
  };
  for (const auto& spoil : spoilers) {
    MoveTo({5, 5});
    PressButton();
    spoil();
    ReleaseButton();
    const Notes notes = TakeNotes();
    EXPECT_THAT(notes, Contains("a up").Times(1));
    EXPECT_THAT(notes, Not(Contains("a click")));
  }
}

TEST_F(InputTest, APressCapturesTheMovesUntilItsRelease) {
  for (const PointerButtons button : {PointerButtons::kPrimary, PointerButtons::kSecondary}) {
    MoveTo({5, 5});
    PressButton(button);
    TakeNotes();
    MoveTo({210, 5});
    EXPECT_THAT(TakeNotes(), ElementsAre("a leave", "a drag"));
    ReleaseButton();
    EXPECT_THAT(TakeNotes(), Contains("b move"));
  }
}

TEST_F(InputTest, TheEmbeddedWindowKeepsItsClicks) {
  struct : GuiHost {
    bool IsPointInEmbeddedWindow(Point point) override { return point.x < 50; }
  } host;
  Seam<GuiHost>::Connect(host);
  Click({10, 10});
  EXPECT_THAT(TakeNotes(), ElementsAre("a move"));
}

TEST_F(InputTest, OneKeyATurnAndTheWheelHasNoModifiers) {
  application.SetFocus(*va);
  TakeNotes();
  firmware.keyboard.Press(Key(u'\t', EFI_LEFT_SHIFT_PRESSED));
  firmware.keyboard.Type(u"lost");
  Wait(30);
  EXPECT_THAT(TakeNotes(), ElementsAre("a key"));
  EXPECT_EQ(CControl::GetKeyChar(), u'\t');

  Wheel(-1);
  EXPECT_EQ(HookMapKeyAction(application.GetLastKey()), KeyAction::kDown);
  EXPECT_EQ(application.GetLastKey().shift_state, 0);
}

TEST_F(FirmwareTest, WithoutTheKeyCodeProtocolKeysComeFromTextInput) {
  firmware.protocols.Withhold(KeyCodeProtocol::kGuid);
  firmware.keyboard.Type(u"ab");
  for (const char16_t expected : {u'a', u'b'}) {
    CGuiApplication::Instance().RunSinglePass();
    EXPECT_EQ(CControl::GetKeyChar(), expected);
  }
}

TEST_F(InputTest, KeysClimbFromTheFocusOrGoToTheFallback) {
  CRedrawManager::Instance().SetFallbackKeyView(vc);
  Press(u'x');
  EXPECT_THAT(TakeNotes(), ElementsAre("c key"));

  CViewNode& inner = AddProbe("inner", {}, &AddProbe("middle", {}, va).GetView()).GetView();
  a.takes_keys = true;
  inner.SetKeyToNeighbour(true);
  application.SetFocus(inner);
  Press(u'x');
  EXPECT_THAT(TakeNotes(), ElementsAre("inner focus", "inner key", "middle key", "a key"));
  AddProbe("neighbour", {});
  Press(u'x');
  EXPECT_THAT(TakeNotes(), ElementsAre("neighbour key", "middle key", "a key"));
}

TEST_F(InputTest, QueriesSkipDisabledViewsUnlessTheyAskForAnEnd) {
  manager.AddFocusable(*va, false);
  EXPECT_EQ(manager.FindFocusable(FocusQuery::kNext), nullptr);
  manager.SetFocus(*va);
  manager.EnsureFocus();
  EXPECT_EQ(focus(), vb);
  EXPECT_EQ(manager.FindFocusable(FocusQuery::kPrevious), nullptr);
  EXPECT_EQ(manager.FindFocusable(FocusQuery::kNext), vc);
  EXPECT_EQ(manager.FindFocusable(FocusQuery::kFirst), va);
  manager.AddFocusable(*vc, false);
  EXPECT_EQ(manager.FindFocusable(FocusQuery::kLast), vc);
  EXPECT_EQ(manager.FindFocusable(FocusQuery::kLastEnabled), vb);
}

TEST_F(InputTest, RangesAreInsertedReorderedAndRemoved) {
  const std::array extra = {&AddBlock(root(), {}), &AddBlock(root(), {})};
  manager.InsertAfter(*va, extra);
  EXPECT_THAT(FocusOrder(), ElementsAre(va, extra[0], extra[1], vb, vc));
  manager.ReorderRange(std::array{vb, extra[0], extra[1]});
  EXPECT_THAT(FocusOrder(), ElementsAre(va, vb, extra[0], extra[1], vc));
  manager.RemoveRange(std::array{extra[1], vc});
  EXPECT_EQ(focus(), nullptr);
  EXPECT_THAT(FocusOrder(), ElementsAre(va, vb, extra[0]));
  EXPECT_FALSE(manager.CanFocus(vc));

  manager.AddFocusable(*vc, true);
  root().RemoveChild(*extra[0]);
  EXPECT_THAT(FocusOrder(), ElementsAre(va, vb, vc));
  manager.Clear();
  EXPECT_FALSE(manager.CanFocus(va));
  manager.AddFocusable(*vb, false);
  manager.AddFocusable(*va, true);
  EXPECT_THAT(FocusOrder(), ElementsAre(va));
}

TEST_F(InputTest, ABlurMayTakeTheFocusBackOrShowAnotherPage) {
  manager.SetFocus(*va);
  a.reactions["blur"] = [&] { manager.SetFocus(*va); };
  manager.SetFocus(*vb);
  EXPECT_EQ(focus(), vb);

  b.reactions["blur"] = [&] {
    manager.Clear();
    manager.AddFocusable(*vc, true);
    manager.FocusFirst();
  };
  manager.SetFocus(*va);
  EXPECT_EQ(focus(), vc);
}

TEST(TabletReportsTest, MovesAreMergedButNoButtonIsLost) {
  refboard::TabletReports reports;
  const auto add = [&reports](uint8_t buttons, uint8_t x, int8_t wheel, uint64_t time) {
    reports.Add(Bytes{buttons, x, 0, 0, 0, static_cast<uint8_t>(wheel)}, time);
  };
  for (uint8_t x = 1; x <= 100; ++x) add(0, x, 0, 0);
  for (const uint64_t time : {0, 1000, 1200}) {
    add(1, 100, 0, time);
    add(0, 100, 0, time);
  }
  add(0, 100, -2, 2000);

  std::vector<int> states;
  while (const auto state = reports.Take()) {
    EXPECT_EQ(state->x, 100);
    states.push_back(static_cast<int>(state->buttons));
  }
  EXPECT_THAT(states, ElementsAre(0, 6, 2, 0, 6, 2, 0, 6, 4, 0, 10, 0, 10, 0));
}

}  // namespace
}  // namespace orvo::test
