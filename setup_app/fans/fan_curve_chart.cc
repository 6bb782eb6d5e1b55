#include "setup_app/fans/fan_curve_chart.h"

#include "setup_app/fans/chart_units.h"
#include "setup_app/tree/show_page.h"
#include "toolkit/render/bitmap_surface.h"
#include "toolkit/widgets/image_panel.h"

namespace orvo {
namespace {

constexpr float kCurveWidth = 2;
constexpr int kHandleSize = 21;

constexpr Properties kHandle{
    Sized{kHandleSize, kHandleSize}, property::kKeepProportions(true),
    Looks(property::kImage, {.normal = Image::kCurvePoint, .hover = Image::kCurvePointHover})};

}  // namespace

CFanCurveChart::CFanCurveChart(CViewNode& parent)
    : CControl(parent), content_(CViewNode::Create(GetView())) {
  content_.SetLayoutClient(layout_);
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    CImagePanel& handle = MakeViewObject<CImagePanel>(content_);
    handle.ApplyProperties(ScaleProperties(kHandle));
    // No property names the picture of a disabled look.
    ControlStyle& style = handle.style();
    style.image.Edit(Look::kDisabled) =
        style.image[Look::kNormal].WithId(Image::kCurvePointDisabled);
  }
}

void CFanCurveChart::ApplyProperties(PropertyList list) {
  CControl::ApplyProperties(list);
  list.Read(property::kChartX, margin_.x);
  list.Read(property::kChartY, margin_.y);
  const Size size = GetView().GetSize();
  layout_->SetPlotSize({size.width - 2 * margin_.x, size.height - 2 * margin_.y});

  // So that it is a handle's middle which lies on its point.
  const Size handle = content_.GetFirstChild()->GetSize();
  content_.SetPosition(margin_ - Point{handle.width / 2, handle.height / 2});
  content_.SetSize({plot().width + handle.width, plot().height + handle.height});
  SetFan(fan_);
}

void CFanCurveChart::SetFan(const FanConfigRecord& record) {
  fan_ = record;
  SetMode(record.Profile);
  RestorePoints();
}

void CFanCurveChart::SetMode(FanProfile mode) {
  fan_.Profile = mode;
  layout_->SetDragEnabled(mode == FanProfile::kManual);
  GetView().MarkDirty();
}

FanCurve CFanCurveChart::GetPoints() const { return ChartToFanCurve(layout_->GetPoints(), plot()); }

FanCurve CFanCurveChart::PointsOf(FanProfile profile) const {
  return FanCurveToChart(fan_.CurveOf(profile), plot());
}

void CFanCurveChart::SetOption(bool on) {
  if (std::exchange(option_, on) != on) GetView().MarkDirty();
}

void CFanCurveChart::SavePoints() {
  fan_.CurveOf(FanProfile::kManual) = GetPoints();
  fan_.Option = option_;
  // The points settle on whole degrees and per cent.
  RestorePoints();
}

void CFanCurveChart::RestorePoints() {
  layout_->SetPoints(PointsOf(FanProfile::kManual));
  option_ = fan_.Option;
  GetView().MarkDirty();
}

bool CFanCurveChart::IsChartModified() const {
  return option_ != fan_.Option ||
         GetPoints() != ChartToFanCurve(PointsOf(FanProfile::kManual), plot());
}

void CFanCurveChart::OnPrimaryUp(const PointerEvent& /*event*/) {
  layout_->FollowDrag();
  HideTooltip();
  if (GetRecord() != nullptr) Report({CallbackCode::kActivated});
}

// From the bottom left corner to the right edge. Below its first point the fan runs at that point's
// duty, or not at all.
std::vector<Point> CFanCurveChart::LineThrough(const FanCurve& points, size_t first,
                                               bool starts_off) const {
  const auto at = [&points](size_t i) {
    return Point{static_cast<int>(points.temperatures[i]), static_cast<int>(points.duties[i])};
  };
  std::vector<Point> line = {
      {0, plot().height}, starts_off ? Point{at(first).x, plot().height} : Point{0, at(first).y}};
  for (size_t i = first; i < kFanCurvePoints; ++i) line.push_back(at(i));
  line.push_back({plot().width, line.back().y});
  for (Point& point : line) point = point + margin_;
  return line;
}

void CFanCurveChart::Draw(CBitmapSurface& surface) {
  if (fan_.Profile > FanProfile::kFullSpeed) return;
  SkCanvas& canvas = surface.canvas();
  if (fan_.Profile != FanProfile::kManual) {
    const std::vector<Point> line = LineThrough(PointsOf(fan_.Profile), 0, false);
    FillUnderLine(canvas, line, WithAlpha(theme::kAccent, theme::kUnderCurveAlpha));
    return DrawLine(canvas, line, theme::kAccent, kCurveWidth);
  }
  DrawLine(canvas, LineThrough(PointsOf(FanProfile::kManual), 1, option_), theme::kSavedCurve,
           kCurveWidth);
  DrawLine(canvas, LineThrough(layout_->GetPoints(), 1, option_), theme::kEditedCurve, kCurveWidth);
}

}  // namespace orvo
