// The widgets that only show something.
#include <gmock/gmock.h>

#include "tests/support/gui_test.h"
#include "toolkit/widgets/animated_image.h"
#include "toolkit/widgets/dial.h"
#include "toolkit/widgets/fan_curve_preview.h"
#include "toolkit/widgets/floating_window.h"
#include "toolkit/widgets/image_panel.h"
#include "toolkit/widgets/progress_bar.h"
#include "toolkit/widgets/separator.h"
#include "toolkit/widgets/static_text.h"
#include "toolkit/widgets/transition_image.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;
using DisplayTest = GuiTest;

TEST_F(DisplayTest, AStaticTextFollowsItsText) {
  auto& text = Add<CStaticText>(root(), {property::kWidth(120), property::kAutoHeight(true),
                                         property::kMinimumHeight(40), property::kVMargin(5)});
  const CViewNode& view = text.GetView();
  text.SetValueKind(ValueKind::kString);
  text.SetDisplayValue(u"Short");
  EXPECT_EQ(view.GetSize(), (Size{120, 40}));
  text.SetDisplayValue(u"A help text that takes a few lines in this width");
  EXPECT_GT(view.GetHeight(), 60);
  EXPECT_EQ(view.GetBounds().bottom, text.GetContentView().GetBounds().bottom);
  text.GetView().SetWidth(600);
  EXPECT_EQ(view.GetHeight(), 40);

  Click(view);
  EXPECT_THAT(ReportedCodes(), ElementsAre(CallbackCode::kTextClicked));
  text.SetDisplayValue({});
  EXPECT_NE(text.GetTextView().GetText(), u"");
  text.SetDisplayValue(u"");
  EXPECT_EQ(text.GetTextView().GetText(), u"");
  EXPECT_EQ(view.GetHeight(), 0);
}

TEST_F(DisplayTest, ProgressIsClampedAndDoesNotOverflow) {
  auto& bar = Add<CProgressBar>(root(), {Sized{202, 10}});
  const std::pair<ProgressValue, int> cases[] = {
      {{50, 0}, 100},
      {{150, 100}, 200},
      {{48 << 20, 64 << 20}, 150},
      {{UINT64_MAX / 2, UINT64_MAX}, 100},
      {{0, 7}, 0},
  };
  for (const auto& [progress, width] : cases) {
    bar.SetDisplayValue(progress);
    EXPECT_EQ(CountPixels({0, 5, 300, 6}, theme::kAccent), width) << progress.done;
  }
}

TEST_F(DisplayTest, ASeparatorLiesAtHalfItsHeight) {
  Add<CSeparator>(root(), {Sized{300, 40}, property::kTextColor.normal(theme::kAlert)});
  EXPECT_EQ(CountPixels({0, 20, 300, 22}, theme::kAlert), 600U);
  EXPECT_EQ(CountPixels({0, 0, 400, 50}, theme::kAlert), 600U);
}

TEST_F(DisplayTest, ADialTurnsItsPointerAndSurvivesAnyScale) {
  auto& dial = Add<CDial>(root(), {property::kStartAngle(0), property::kEndAngle(270)});
  dial.SetValueKind(ValueKind::kUInt16);
  dial.SetDisplayValue(450);
  EXPECT_EQ(dial.GetPointerView().GetRotation(), 225);
  EXPECT_EQ(dial.GetTextView().GetText(), u"450");
  for (const int end : {0, -30, 360, 1 << 30}) {
    dial.ApplyProperties(Properties{property::kEndAngle(end)});
    EXPECT_TRUE(MatchesFullRepaint());
  }
}

TEST_F(DisplayTest, APanelsHoverPictureGoesWithThePointer) {
  auto& panel =
      Add<CImagePanel>(root(), {Box{20, 20, 40, 40}, property::kImage.hover(Image::kPump)});
  MoveTo({30, 30});
  EXPECT_TRUE(panel.GetOverlayView().GetShowImage());
  MoveTo({300, 30});
  EXPECT_FALSE(panel.GetOverlayView().GetShowImage());
}

TEST_F(DisplayTest, AFanCostsNothingUnlessItIsSeenToTurn) {
  auto& fan = Add<CAnimatedImage>(root());
  const auto repaints = [this] {
    Turn();
    firmware.screen.ClearBlts();
    Wait(200);
    return !firmware.screen.blts().empty();
  };
  fan.SetSpeedMode(SpeedMode::kTenFrames);
  fan.SetRunning(true);
  EXPECT_TRUE(repaints());
  while (fan.GetShownImage() != Image::kSlowFan7) Wait(10);
  fan.SetSpeedMode(SpeedMode::kSixFrames);
  EXPECT_EQ(fan.GetShownImage(), Image::kFastFan1);

  fan.SetFixedImage(Image::kPump);
  EXPECT_FALSE(repaints());
  fan.SetFixedImage(Image::kNone);
  CViewNode& cover =
      Add<CImagePanel>(root(), {Sized{99, 99}, property::kBackground.normal(theme::kPanel)})
          .GetView();
  EXPECT_FALSE(repaints());
  root().RemoveChild(cover);
  EXPECT_TRUE(repaints());
  fan.SetRunning(false);
  EXPECT_FALSE(repaints());
}

TEST_F(DisplayTest, ATransitionEndsInPlaceAlsoWhenItIsRestarted) {
  auto& image =
      Add<CTransitionImage>(root(), {Sized{80, 40}, property::kImage.normal(Image::kPump)});
  const CViewNode& picture = image.GetPictureView();
  for (const Transition transition : {Transition::kSlide, Transition::kWipe}) {
    image.SetTransition(transition);
    image.StartTransition();
    Wait(100);
    image.StartTransition();
    Wait(200);
    EXPECT_NEAR(transition == Transition::kSlide ? picture.GetX() : picture.GetWidth(), 40, 6);
    EXPECT_NEAR(image.GetOutgoingView().GetAlpha(), transition == Transition::kSlide ? 128 : 0, 20);
    Settle();
    EXPECT_EQ(picture.GetBounds(), image.GetView().GetBounds());
    EXPECT_FALSE(image.GetOutgoingView().GetShowImage());
  }
}

TEST_F(DisplayTest, AChartDrawsTheCurveOfTheProfileOrItsHistory) {
  constexpr GraphParameters kCurve{GraphKind::kFanCurve};
  FanConfigRecord fan{.Profile = FanProfile::kSilent};
  fan.Curves[2] = {{10, 20, 30, 40, 50}, {60, 60, 60, 60, 60}};
  auto& chart = Add<CFanCurvePreview>(
      root(), {Sized{100, 100}, property::kGraphParameters(&kCurve), property::kFanRecord(&fan)});
  const Color ground = PixelAt({200, 200});
  EXPECT_NE(PixelAt({80, 60}), ground);
  fan.Profile = FanProfile{9};
  chart.SetFanRecord(fan);
  EXPECT_EQ(CountPixels({0, 0, 100, 100}, ground), 10000U);

  constexpr GraphParameters kHistory{GraphKind::kHistory, 200};
  for (int i = 0; i < 40; ++i) chart.AppendSample(i < 20 ? 100 : 60000);
  chart.ApplyProperties(Properties{property::kWidth(100), property::kGraphParameters(&kHistory)});
  EXPECT_EQ(PixelAt({50, 70}), ground);
  EXPECT_EQ(PixelAt({70, 45}), ground);
  EXPECT_NE(PixelAt({70, 55}), ground);
  EXPECT_NE(PixelAt({90, 5}), ground);
}

struct Keypad final : EmbeddedComponent {
  Rect GetBounds() override { return bounds; }
  void MoveTo(Point origin) override { bounds = Rect::Of(origin, bounds.size()); }
  void ReadPixels(MutableBytes pixels) override { std::fill(pixels.begin(), pixels.end(), 0xFF); }

  Rect bounds = Rect::Of({300, 300}, {200, 100});
};

TEST_F(DisplayTest, AFloatingWindowIsDraggedByItsFrameAndStaysOnTheScreen) {
  Keypad keypad;
  auto& window = MakeViewObject<CFloatingWindow>(root(), keypad);
  window.SyncWithComponent();
  EXPECT_EQ(window.GetView().GetBounds(), (Rect{298, 280, 502, 402}));
  EXPECT_EQ(CountPixels(keypad.bounds, theme::kWhite), 200U * 100);

  Drag({400, 350}, {450, 450});
  EXPECT_EQ(keypad.bounds.origin(), (Point{300, 300}));
  Drag({310, 290}, {1000, 190});
  EXPECT_EQ(window.GetView().GetBounds().right, 1024);
  EXPECT_EQ(keypad.bounds.origin(), (Point{822, 200}));

  // Width times height times four is 0 in 32 bits.
  keypad.bounds = Rect::Of({}, {0x8000, 0x8000});
  window.SyncWithComponent();
  EXPECT_EQ(window.GetView().GetWidth(), 204);
  root().RemoveChild(window.GetView());
}

}  // namespace
}  // namespace orvo::test
