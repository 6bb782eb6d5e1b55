// The widgets that have one state or take much room.
#include "tests/gallery/gallery.h"
#include "toolkit/application/application.h"
#include "toolkit/widgets/animated_image.h"
#include "toolkit/widgets/date_editor.h"
#include "toolkit/widgets/dial.h"
#include "toolkit/widgets/fan_curve_preview.h"
#include "toolkit/widgets/floating_window.h"
#include "toolkit/widgets/image_label.h"
#include "toolkit/widgets/multi_line_edit.h"
#include "toolkit/widgets/progress_bar.h"
#include "toolkit/widgets/separator.h"
#include "toolkit/widgets/transition_image.h"

namespace orvo::test {
namespace {

constexpr int kLeft = theme::kPageMargin;
constexpr int kMiddle = 356;
constexpr int kRight = 688;
constexpr int kWidth = 308;
constexpr Properties kChartGround{property::kBackground.normal(theme::kPanel)};

// A chequered picture that stays where it is put.
class Chequers final : public CViewObject, public EmbeddedComponent {
 public:
  using CViewObject::CViewObject;

  // The size is not scaled, as it has to match the pixels that ReadPixels delivers, 240 to a line;
  // only the origin is.
  Rect GetBounds() override { return Rect::Of(origin_, {kWide, 100}); }
  void MoveTo(Point origin) override { origin_ = origin; }
  void ReadPixels(MutableBytes pixels) override {
    // Pixels run line by line, kWide to a line, in squares of 20. Pixel 4830 is at x 30, y 20, so
    // 1 + 1 is even and it gets kPanel; pixel 30, one square higher, gets kField. A tail shorter
    // than a Color is left untouched.
    for (size_t i = 0; i < pixels.size() / sizeof(Color); ++i) {
      const Color color =
          (i % kWide / 20 + i / kWide / 20) % 2 == 0 ? theme::kPanel : theme::kField;
      CopyBytes(pixels.subspan(i * sizeof(Color)), BytesOf(color));
    }
  }

 private:
  static constexpr int kWide = 240;

  // Scaled by hand, since the point is handed out by GetBounds and is not among the properties
  // that Sheet::Bind scales.
  Point origin_{ScaleX(kRight + 2), ScaleY(540)};
};

void AddCharts(Sheet& sheet) {
  sheet.Caption({kLeft, 60}, u"History");
  constexpr GraphParameters kHistory{GraphKind::kHistory, 100};
  auto& history = sheet.Add<CFanCurvePreview>(
      {Box{kLeft, 84, kWidth, 120}, kChartGround, property::kGraphParameters(&kHistory)});
  for (int i = 0; i < 260; ++i) {
    // A zigzag with a period of 130 samples that climbs by 1 every 12: 67 at 0, 40 at 65, 77 at
    // 130, 51 at 195 and 88 at 259. It thus stays between 40 and 88.
    history.AppendSample(static_cast<uint16_t>(35 + std::abs(i % 130 - 65) / 2 + i / 12));
  }

  sheet.Caption({kMiddle, 60}, u"Fan curve");
  constexpr GraphParameters kCurve{GraphKind::kFanCurve};
  FanConfigRecord fan;
  fan.CurveOf(FanProfile::kStandard) = {{40, 90, 150, 200, 240}, {80, 80, 55, 20, 0}};
  sheet.Add<CFanCurvePreview>({Box{kMiddle, 84, kWidth, 120}, kChartGround,
                               property::kGraphParameters(&kCurve), property::kFanRecord(&fan),
                               property::kChartX(12), property::kChartY(12)});

  sheet.Caption({kRight, 60}, u"Dial");
  Show(sheet.Add<CDial>({At{kRight + 54, 60}}), ValueKind::kUInt16, 520);
}

void AddBars(Sheet& sheet) {
  sheet.Caption({kLeft, 232}, u"Progress: 0, 40, 100 and disabled");
  int y = 260;
  // 70 doubles as the mark of the disabled bar, so it has to occur once and match the test below.
  for (const int percent : {0, 40, 100, 70}) {
    auto& bar = sheet.Add<CProgressBar>({At{kLeft, y}, property::kWidth(kWidth)});
    bar.SetDisplayValue(percent);
    if (percent == 70) Pose(bar, Look::kDisabled);
    y += theme::kPadding;
  }
  sheet.Caption({kLeft, 336}, u"Separator");
  sheet.Add<CSeparator>({At{kLeft, 360}, property::kWidth(kWidth)});
}

void AddPictures(Sheet& sheet) {
  sheet.Caption({kLeft, 388}, u"Fans: fast, slow, stopped, pump");
  // The return type is spelled out because the lambda would otherwise return the widget by value,
  // and the calls below have to reach the one on the sheet.
  const auto fan = [&sheet](int place) -> CAnimatedImage& {
    return sheet.Add<CAnimatedImage>({At{kLeft + 56 * place, 412}});
  };
  for (const SpeedMode mode : {SpeedMode::kSixFrames, SpeedMode::kTenFrames}) {
    // The mode's number is its place in the row, which works while the two modes are 0 and 1:
    // places 2 and 3 go to the fixed images.
    CAnimatedImage& spinning = fan(static_cast<int>(mode));
    spinning.SetSpeedMode(mode);
    spinning.SetRunning(true);
  }
  fan(2).SetFixedImage(Image::kFanStopped);
  fan(3).SetFixedImage(Image::kPump);

  sheet.Caption({kLeft, 476}, u"Panel with a hover look, label, transition");
  sheet.Add<CImagePanel>(
      {Box{kLeft, 500, 40, 40},
       Looks(property::kImage, {.normal = Image::kFanStopped, .hover = Image::kFastFan0})});
  Show(sheet.Add<CImageLabel>({Box{kLeft + 56, 500, 96, 40}, property::kTextSize(theme::kBodySize),
                               property::kImage.normal(Image::kHistoryTexture)}),
       ValueKind::kString, u"42 °C");
  auto& transition = sheet.Add<CTransitionImage>(
      {Box{kLeft + 168, 500, 40, 40}, property::kImage.normal(Image::kFanStopped)});
  transition.SetImage(Image::kPump);
  transition.StartTransition();
}

void AddEditors(Sheet& sheet) {
  sheet.Caption({kRight, 276}, u"Date editor, open");
  auto& date = sheet.Add<CDateEditor>({At{kRight - theme::kGap, 300}});
  Show(date, ValueKind::kDate, EFI_TIME{.Year = 2024, .Month = 2, .Day = 28});
  MakeLive(date);

  sheet.Caption({kMiddle, 232}, u"Multi-line edit");
  auto& notes = sheet.Add<CMultiLineEdit>({At{kMiddle, 260}, property::kWidth(kWidth)});
  Show(notes, ValueKind::kString,
       u"A line that is long enough to be wrapped at one of its blanks.\nAnd another.",
       LengthLimits{0, 400});
  MakeLive(notes);

  // Focus and key come after the editor has its value and is in the focus list. Enter goes
  // straight to the editor, not through the application, and is what opens it.
  CGuiApplication::Instance().SetFocus(date.GetView());
  date.OnKeyAction(KeyAction::kEnter);
}

}  // namespace

void FillDisplaysPage(Sheet& sheet) {
  AddCharts(sheet);
  AddBars(sheet);
  AddPictures(sheet);
  AddEditors(sheet);

  sheet.Caption({kRight, 492}, u"Floating window");
  auto& component = MakeViewObject<Chequers>(sheet.view());
  // Takes the component as a second constructor argument, which Sheet::Add does not pass, so the
  // window is made and bound by hand. The component has to exist first.
  auto& window = MakeViewObject<CFloatingWindow>(sheet.view(), component);
  Sheet::Bind(window, {});
  window.SyncWithComponent();
}

}  // namespace orvo::test
