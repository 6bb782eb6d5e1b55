/*
 * Checks the fan page by dragging points on its chart and comparing the setup's buffered fan
 * variable with the expected curve. The conversion between fan values and chart positions is
 * tested by itself first. For the rest, the fixture stores one known manual curve for the fans
 * before the setup is entered, and turns degrees and percentages into screen positions, so that a
 * drag can be written in the units of the curve. A drag alone changes just the chart: the buffer
 * follows when Apply is clicked, whereas a click on a profile acts at once.
 */
#include "setup_app/fans/fan_page.h"

#include <gmock/gmock.h>

#include "board/fans/fan_control.h"
#include "board/services/setup_services.h"
#include "platform/protocols/fan_variables.h"
#include "setup_app/fans/chart_units.h"
#include "setup_app/tree/session_state.h"
#include "tests/support/setup_test.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;

constexpr Size kPlot{495, 246};

TEST(ChartUnitsTest, ValuesAreRoundedBoundedAndComeBackOnAnyPlot) {
  // On a plot 495 wide, 45 degrees lie at 222.75, rounded to 223, and 255 degrees are held at the
  // right edge. Duties run from 0 to 255 and are drawn upwards, so 153, which is 60%, gives 246 -
  // 148 = 98, and anything above 255 ends at 0.
  const FanCurve points = FanCurveToChart({{45, 50, 100, 255, 0}, {153, 0, 255, ~0U, 0}}, kPlot);
  EXPECT_THAT(points.temperatures, ElementsAre(223, 248, 495, 495, 0));
  EXPECT_THAT(points.duties, ElementsAre(98, 246, 0, 0, 246));
  // The way back rounds too: 250 of 495 is 50.5 degrees and becomes 51, and half the height is a
  // duty of 127.5, which becomes 128.
  const FanCurve curve = ChartToFanCurve({{250}, {123}}, kPlot);
  EXPECT_EQ(std::pair(curve.temperatures[0], curve.duties[0]), std::pair(51U, 128U));

  // The plot that is 192 high has fewer rows than there are duties, so not every duty could
  // survive the trip. Whole percentages must, as those are what a user sets.
  for (const Size plot : {kPlot, Size{386, 192}, Size{929, 346}}) {
    for (uint32_t value = 0; value <= 100; ++value) {
      const FanCurve given{{value}, {DutyFromPercent(value)}};
      EXPECT_EQ(ChartToFanCurve(FanCurveToChart(given, plot), plot), given);
    }
  }
}

// A point of the curve in the units that the page shows. PrintTo makes a failed comparison
// readable, as in 45/60.
struct Setting {
  int degrees;
  int percent;

  friend bool operator==(Setting, Setting) = default;
  friend void PrintTo(Setting s, std::ostream* out) { *out << s.degrees << "/" << s.percent; }
};

using InnerPoints = std::array<Setting, 3>;

// These must stay the same as the values that the fixture's constructor stores.
constexpr InnerPoints kStoredPoints = {{{20, 30}, {45, 60}, {70, 90}}};

class FanPageTest : public SetupTest {
 protected:
  FanPageTest() {
    uint32_t attributes = 0;
    ZFanVariable fans = *ReadVariable<ZFanVariable>(kZFanVariable, &attributes);
    for (FanSettings& fan : fans) {
      fan.control_mode = FanControlMode::kPwm;
      fan.profile = static_cast<uint8_t>(FanProfile::kManual);
      // The lower and middle points hold separate values for PWM and DC, while the upper point has
      // a single pair.
      fan.lower_temperature.pwm = 20, fan.lower_duty.pwm = 30;
      fan.middle_temperature.pwm = 45, fan.middle_duty.pwm = 60;
      fan.upper_temperature = 70, fan.upper_duty = 90;
    }
    firmware.variables.Set(kZFanVariable, attributes, fans);
  }

  void Open() {
    EnterSetup();
    Press(SCAN_F6);
  }

  // This is the setup's own buffer and not the firmware's store, so a change shows here before it
  // has been saved.
  static const FanSettings& Cached(size_t fan = 0) {
    return (*FindVariableBuffer<ZFanVariable>(kZFanVariable))[fan];
  }

  static InnerPoints CachedPoints() {
    const FanSettings& fan = Cached();
    return {{{fan.lower_temperature.pwm, fan.lower_duty.pwm},
             {fan.middle_temperature.pwm, fan.middle_duty.pwm},
             {fan.upper_temperature, fan.upper_duty}}};
  }

  // The chart's origin is its lower left corner, at (335, 500) before scaling, and percentages go
  // upwards. Unscaled, {45, 60} is at (335 + 222, 500 - 147) = (557, 353). Settings beyond the
  // scale, such as -10 degrees or 110%, give places outside the plot, which some drags aim for on
  // purpose.
  static Point PlaceOf(Setting point) {
    return {ScaleX(335) + ScaleX(kPlot.width) * point.degrees / 100,
            ScaleY(500) - ScaleY(kPlot.height) * point.percent / 100};
  }

  void DragPoint(Setting from, Setting to, int moves = 4) {
    Drag(PlaceOf(from), PlaceOf(to), moves);
  }

  // The label itself has no control, so the search climbs to the nearest parent that has one.
  // Apply must be on the screen when this is called.
  bool CanApply() {
    const CViewNode* button = FindText(u"Apply");
    while (ControlOf(button) == nullptr) button = button->GetParent();
    return ControlOf(button)->IsEnabled();
  }
};

class FanChartTest : public FanPageTest, public testing::WithParamInterface<FakeScreen::Size> {};

TEST_P(FanChartTest, ADraggedPointKeepsTheCurveInOrder) {
  const struct {
    size_t point;
    Setting to;
    InnerPoints stored;
  } kSteps[] = {
      {1, {50, 55}, {{{20, 30}, {50, 55}, {70, 90}}}},
      {1, {10, 55}, {{{20, 30}, {25, 55}, {70, 90}}}},
      {1, {95, 95}, {{{20, 30}, {65, 95}, {70, 95}}}},
      {2, {99, 110}, {{{20, 30}, {65, 95}, {75, 100}}}},
      {0, {-10, 40}, {{{0, 40}, {65, 95}, {75, 100}}}},
      {2, {30, 5}, {{{0, 20}, {65, 20}, {70, 20}}}},
  };
  firmware.screen.SetModes({GetParam()}, 0);
  Open();
  // The steps build on one another. A point stays 5 degrees from its neighbours, so the middle one
  // dragged to 10 stops at 20 + 5 = 25. A duty pushes the others along: 95 in the middle lifts the
  // upper point's 90, and the last step takes the three down to 20, though the pointer went to 5.
  for (const auto& step : kSteps) {
    const InnerPoints before = CachedPoints();
    DragPoint(before[step.point], step.to, /*moves=*/1);
    EXPECT_EQ(CachedPoints(), before);
    EXPECT_TRUE(MatchesFullRepaint());
    ClickText(u"Apply");
    EXPECT_EQ(CachedPoints(), step.stored);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, FanChartTest,
                         testing::Values(FakeScreen::Size{1024, 768},
                                         FakeScreen::Size{1920, 1080}));

TEST_F(FanPageTest, ApplyIsOfferedOnlyForAChangeAndUndoGoesBack) {
  Open();
  EXPECT_FALSE(CanApply());
  MoveTo(PlaceOf({45, 60}));
  PressButton();
  MoveTo(PlaceOf({55, 40}));
  EXPECT_TRUE(Shows(u"Temperature: 55°C\nFan Power Duty: 40%"));
  SaveScreen("fan_drag");
  ReleaseButton();
  EXPECT_FALSE(Shows(u"Temperature:"));
  EXPECT_TRUE(CanApply());
  // Back at the stored place there is nothing left to apply, although the point has been moved
  // twice.
  DragPoint({55, 40}, {45, 60});
  EXPECT_FALSE(CanApply());

  DragPoint({45, 60}, {55, 40});
  ClickText(u"Undo");
  EXPECT_FALSE(CanApply());
  EXPECT_EQ(FocusedText(), u"Manual");
  DragPoint({70, 90}, {72, 90});
  ClickText(u"Apply");
  EXPECT_EQ(CachedPoints(), (InnerPoints{{{20, 30}, {45, 60}, {72, 90}}}));
}

TEST_F(FanPageTest, ThePointsStayPutWhileTheFocusIsOnAFan) {
  Open();
  // The 21 by 21 pixels around the middle point, whose colour tells whether the points can be
  // dragged.
  const Rect handle = Rect::Of(PlaceOf({45, 60}) - Point{10, 10}, {21, 21});
  GoTo(u"CPU FAN", SCAN_UP);
  EXPECT_EQ(CountPixels(handle, theme::kText), 0);
  EXPECT_GT(CountPixels(handle, theme::kDisabledText), 0);
  DragPoint({45, 60}, {55, 40});
  EXPECT_FALSE(CanApply());

  // The press on the chart took the focus away from the fans.
  EXPECT_EQ(FocusedText(), u"Manual");
  EXPECT_GT(CountPixels(handle, theme::kText), 0);
  DragPoint({45, 60}, {55, 40});
  EXPECT_TRUE(CanApply());
}

TEST_F(FanPageTest, AProfileActsAtOnceAndTakesNoUnappliedEditAlong) {
  Open();
  DragPoint({45, 60}, {55, 40});
  ClickText(u"Full Speed");
  EXPECT_EQ(Cached().control_mode, FanControlMode::kFullSpeed);
  EXPECT_FALSE(CanApply());
  // Whatever this drag does under Full Speed, going back to Manual must bring up the stored curve,
  // without this edit or the one before it.
  DragPoint({20, 30}, {30, 50});
  ClickText(u"Manual");
  EXPECT_EQ(Cached().control_mode, FanControlMode::kPwm);
  EXPECT_EQ(CachedPoints(), kStoredPoints);

  // A second F6 must not stack another fan page, so one ESC is enough to leave.
  Press(SCAN_F6);
  Press(SCAN_ESC);
  EXPECT_TRUE(IsAdvancedModeShown());
}

TEST_F(FanPageTest, FanOffIsForTheManualCurveOfAChassisFanOnDc) {
  Open();
  ClickText(u"DC");
  EXPECT_FALSE(Shows(u"Fan off"));
  GoTo(u"CPU FAN", SCAN_UP);
  SaveScreen("fan_list");
  Choose(u"CHA1 FAN");
  ClickText(u"DC");
  EXPECT_EQ(Cached(1).control_mode, FanControlMode::kDc);
  // On DC the curve may not start below the least duty that the live configuration reports for
  // this fan.
  EXPECT_GE(Cached(1).lower_duty.dc,
            PercentFromDuty(LiveFanConfig(FanItem::kChassis1).MinimumDuty));

  ClickText(u"Fan off");
  ClickText(u"Undo");
  ClickText(u"Manual");
  EXPECT_EQ(Cached(1).option, 0);
  ClickText(u"Fan off");
  // A click elsewhere on the chart must not undo the choice of Fan off before it is applied.
  Click(PlaceOf({90, 10}));
  ClickText(u"Apply");
  EXPECT_EQ(Cached(1).option, 1);

  ClickText(u"Silent");
  ClickText(u"Fan off");
  EXPECT_FALSE(CanApply());
}

TEST_F(FanPageTest, OptimizingRaisesAManualCurveToWhatTheFanNeeds) {
  Open();
  // Calibration results are set for the first fan alone. Its need of 65 lifts the duties 30 and 60
  // but leaves 90, and the second fan keeps its 30.
  firmware.variables.Set(kFanCalibrateFlag, kStoredBootOnly,
                         FanCalibrateFlags{FanCalibration::kPwm});
  firmware.variables.Set(kFanCalibrateData, kStoredBootOnly, FanCalibrateData{65});
  ClickText(u"Optimize All");
  EXPECT_EQ(CachedPoints(), (InnerPoints{{{20, 65}, {45, 65}, {70, 90}}}));
  EXPECT_EQ(Cached(1).lower_duty.pwm, 30);
}

}  // namespace
}  // namespace orvo::test
