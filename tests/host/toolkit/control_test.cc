/*
 * Checks the ground that widgets share: scaling and lookup of properties, the frame and cursor
 * drawn for a state, events passed up to a container, and scrolling of a child. Tests that choose
 * a screen mode set it before they build a GuiRig, since positions and sizes are scaled for that
 * mode. Border colours are checked by reading pixels back, and events by recording them in a
 * container.
 */
#include "tests/host/toolkit/probe.h"
#include "toolkit/images/image_cache.h"
#include "toolkit/render/redraw_manager.h"
#include "toolkit/widgets/image_label.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;

using ControlTest = GuiTest;

// Brings two members of CControl into public reach for the tests and records the events it
// receives, in order.
class Container final : public CControl {
 public:
  using CControl::CControl;
  using CControl::PlaceChild;
  using CControl::ScrollChildTo;

  void OnEvent(WidgetEvent event) override { events.push_back(event); }

  std::vector<WidgetEvent> events;
};

constexpr Properties kFramed{Box{10, 10, 100, 40}, property::kSelectable(true),
                             property::kBorder(true), property::kFill(true)};

TEST_F(FirmwareTest, PropertiesAreScaledAndLaterOnesWin) {
  firmware.screen.SetModes({{1920, 1080}}, 0);
  GuiRig rig;
  // Scaled by 1920 / 1024 across and 1080 / 768 down, with fractions cut off: 512 gives 960, 64
  // gives 90, width 300 gives 562 and height 40 gives 56. Position and width replace those of
  // kFramed, whose height stays. The list gap is not scaled.
  constexpr Properties kTable{kFramed,
                              At{512, 64},
                              property::kWidth(300),
                              VerticalList{.gap = 10},
                              property::kFont(&theme::kBoldFont),
                              Looks(property::kIcon, {.hover = Image::kCursor}),
                              property::kTextColor.disabled(kRed)};
  const auto& control = rig.Add<CControl>(rig.root(), kTable);
  EXPECT_EQ(control.GetView().GetBounds(), Rect::Of({960, 90}, {562, 56}));
  EXPECT_EQ(control.GetLabelView().GetSize(), (Size{562, 56}));
  const ControlStyle& style = control.style();
  EXPECT_EQ(style.list_gap, 10);
  EXPECT_EQ(style.font.key, theme::kBoldFont);
  EXPECT_EQ(style.text[Look::kDisabled], kRed);
  EXPECT_EQ(style.icon[Look::kHover].Get(), ImageReference(Image::kCursor));
  EXPECT_FALSE(style.icon[Look::kFocused]);
}

// A list answers at once for an id that it lacks, and tells apart the ids that share its bit.
TEST(PropertyListTest, EachIdFindsItsLastValueAmongIdsThatShareABit) {
  // 100, 228 and 356 lie 128 apart and share a bit; 101 has another. 356 is not stored, so a
  // shared bit alone must not count as found. kFirst is stored twice, and its later 3 wins over 1.
  constexpr Property<int> kFirst{100};
  constexpr Property<int> kSameBit{100 + 128};
  constexpr Property<int> kAbsentWithTheSameBit{100 + 256};
  constexpr Property<int> kAbsent{101};
  const std::vector<PropertyRecord> records = {kFirst(1), kSameBit(2), kFirst(3)};
  const PropertyList list = records;
  EXPECT_EQ(list.Find(kFirst), 3);
  EXPECT_EQ(list.Find(kSameBit), 2);
  EXPECT_EQ(list.Find(kAbsentWithTheSameBit), std::nullopt);
  EXPECT_EQ(list.Find(kAbsent), std::nullopt);
  EXPECT_EQ(PropertyList().Find(kFirst), std::nullopt);
  constexpr Properties kTable{property::kWidth(7)};
  EXPECT_EQ(PropertyList(kTable).Find(property::kWidth), 7);
}

TEST_F(FirmwareTest, AnImageLabelsTextIsPlacedInEachAxisByItsOwnScale) {
  const struct {
    FakeScreen::Size screen;
    Point label;
  } cases[] = {{{1024, 768}, {100, 60}}, {{1920, 1080}, {187, 84}}, {{800, 1200}, {78, 93}}};
  // Fractions are cut off here too. At 800 x 1200, x is 100 * 800 / 1024 = 78 and y is 60 * 1200 /
  // 768 = 93, so using one scale for both axes would show.
  for (const auto& c : cases) {
    firmware.screen.SetModes({c.screen}, 0);
    GuiRig rig;
    auto& label = rig.Add<CImageLabel>(
        rig.root(), {Box{0, 0, 400, 200}, property::kLabelX(100), property::kLabelY(60)});
    EXPECT_EQ(label.GetTextView().GetView().GetPosition(), c.label) << c.screen.width;
  }
}

TEST_F(ControlTest, TheFrameAndTheCursorFollowStateHoverAndFocus) {
  auto& control = Add<CResponsiveControl>(
      root(), {kFramed, Looks(property::kBorderColor, {.disabled = kRed, .hover = kGreen})});
  // The box starts at x = 10; 12 is still in its border and 13 is already the fill.
  const auto border = [&] { return PixelAt({12, 30}); };
  const auto cursor_is = [](Image image) {
    return CRedrawManager::Instance().GetCursorView()->GetImage().pixelRef() ==
           CImageCache::Instance().GetById(image).pixelRef();
  };
  EXPECT_EQ(border(), theme::kWhite);
  EXPECT_EQ(PixelAt({13, 30}), 0xFF333333);
  MoveTo({80, 20});
  EXPECT_EQ(border(), kGreen);
  EXPECT_TRUE(cursor_is(Image::kActiveCursor));
  // There is no colour for both together, so the last one stays.
  CGuiApplication::Instance().FocusFirst();
  EXPECT_EQ(border(), kGreen);
  MoveTo({500, 500});
  EXPECT_EQ(border(), theme::kAccent);
  EXPECT_TRUE(cursor_is(Image::kCursor));

  // Hovered again and still focused, so the disabled colour has to win over both.
  MoveTo({80, 20});
  control.SetState(ControlState::kDisabled);
  EXPECT_EQ(border(), kRed);
  MoveTo({500, 500});
  EXPECT_TRUE(cursor_is(Image::kCursor));
  control.SetState(ControlState::kNormal);
  EXPECT_EQ(border(), theme::kAccent);
  control.SetState(ControlState::kHidden);
  EXPECT_EQ(border(), theme::kBlack);
}

TEST_F(ControlTest, KeysFocusAndHoverReachTheContainerAsEvents) {
  auto& container = Add<Container>(root(), {Box{0, 0, 300, 300}});
  Add<CControl>(container.GetLabelView(), kFramed);
  CGuiApplication::Instance().FocusFirst();
  // Enter has no event in the list below. Of the moves, 20 enters the control, 30 stays inside and
  // 200 leaves it, as it ends at x = 110.
  for (const KeyData& key : {Key(SCAN_UP), Key(u'\r'), Key(u'\t'), Key(SCAN_END)}) Press(key);
  for (const int x : {20, 30, 200}) MoveTo({x, 20});
  CGuiApplication::Instance().ClearFocusables();

  using enum WidgetEvent;
  EXPECT_THAT(container.events, ElementsAre(kFocusGained, kUp, kTab, kEnd, kPointerEntered,
                                            kPointerLeft, kFocusLost));
}

TEST_F(ControlTest, AChildIsMovedToShowAnItem) {
  auto& list = Add<Container>(root(), {Box{0, 100, 200, 200}});
  CViewNode& content = AddBlock(list.GetLabelView(), {0, 0, 1000, 1000});
  const CViewNode& item = AddBlock(content, {400, 500, 450, 540});

  // The item's bottom is at 100 + 540 = 640 and should come to 300 - 10 = 290, so the content
  // moves by -350. After a wait of 50 it has gone about an eighth of the way, near -44, which
  // shows that the move is gradual.
  list.ScrollChildTo(content, item, list.GetLabelView(), 10, Axis::kY, ScrollEdge::kFar);
  Wait(50);
  EXPECT_NEAR(content.GetY(), -350 / 8.0, 5);
  Settle();
  EXPECT_EQ(item.GetBounds().bottom, 290);

  list.ScrollChildTo(content, item, list.GetLabelView(), 10, Axis::kX, ScrollEdge::kNear);
  Settle();
  // Checked without settling, so PlaceChild() has to move at once. The top comes to 100 + 5 = 105,
  // and x keeps the 10 from the scroll before.
  list.PlaceChild(content, item, list.GetLabelView(), 5, ScrollEdge::kNear);
  EXPECT_EQ(item.GetBounds().origin(), (Point{10, 105}));
}

}  // namespace
}  // namespace orvo::test
