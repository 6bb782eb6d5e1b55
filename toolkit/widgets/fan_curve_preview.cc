#include "toolkit/widgets/fan_curve_preview.h"

#include "toolkit/images/image_cache.h"
#include "toolkit/render/bitmap_surface.h"

namespace orvo {
namespace {

constexpr float kCurveWidth = 1.5F;

std::optional<FanCurve> CurveInUse(const FanConfigRecord& record) {
  if (record.Profile > FanProfile::kFullSpeed) return std::nullopt;
  FanCurve curve = record.CurveOf(record.Profile);
  // The fan runs at the first inner point's duty until it reaches that point.
  if (record.Profile == FanProfile::kManual) curve.duties[0] = curve.duties[1];
  return curve;
}

}  // namespace

void CFanCurvePreview::ApplyProperties(PropertyList list) {
  CControl::ApplyProperties(list);
  if (const auto width = list.Find(property::kWidth)) {
    samples_.resize(static_cast<size_t>(std::max(*width, 0)));
  }
  if (const auto* record = list.Find(property::kFanRecord).value_or(nullptr)) SetFanRecord(*record);
  if (const auto* parameters = list.Find(property::kGraphParameters).value_or(nullptr)) {
    parameters_ = *parameters;
  }
  list.Read(property::kChartX, offset_.x);
  list.Read(property::kChartY, offset_.y);
  list.Read(property::kLineColor, line_color_);
  GetView().SetShowImage(true);
  GetView().MarkDirty();
}

void CFanCurvePreview::SetFanRecord(const FanConfigRecord& record) {
  const std::optional<FanCurve> curve = CurveInUse(record);
  if (std::exchange(curve_, curve) != curve) GetView().MarkDirty();
}

void CFanCurvePreview::AppendSample(uint16_t sample) {
  if (samples_.empty()) return;
  samples_.erase(samples_.begin());
  samples_.push_back(sample);
  GetView().MarkDirty();
}

void CFanCurvePreview::FillSamples(uint16_t sample) {
  std::fill(samples_.begin(), samples_.end(), sample);
  GetView().MarkDirty();
}

void CFanCurvePreview::Draw(CBitmapSurface& surface) {
  DrawFrame(surface);
  parameters_.kind == GraphKind::kHistory ? DrawHistory(surface) : DrawFanCurve(surface);
}

void CFanCurvePreview::DrawFanCurve(CBitmapSurface& surface) const {
  if (!curve_) return;
  // A record comes from NVRAM, and may hold anything.
  const auto pixels = [](uint32_t value) { return static_cast<int>(std::min(value, 0x3FFFU)); };
  std::vector<Point> points = {{offset_.x, GetLabelView().GetHeight() - offset_.y},
                               offset_ + Point{0, pixels(curve_->duties.front())}};
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    points.push_back(offset_ + Point{pixels(curve_->temperatures[i]), pixels(curve_->duties[i])});
  }
  points.push_back({GetView().GetWidth() - offset_.x, points.back().y});
  FillUnderLine(surface.canvas(), points, WithAlpha(line_color_, theme::kUnderCurveAlpha));
  DrawLine(surface.canvas(), points, line_color_, kCurveWidth);
}

void CFanCurvePreview::DrawHistory(CBitmapSurface& surface) const {
  if (samples_.empty() || parameters_.full_scale == 0) return;
  const int height = surface.size().height;
  std::vector<Point> points;
  for (const uint16_t sample : samples_) {
    const int rise = height * std::min(sample, parameters_.full_scale) / parameters_.full_scale;
    points.push_back({static_cast<int>(points.size()), height - rise});
  }
  const SkPath outline = PathThrough(points);
  SkPath area = outline;
  area.lineTo(ToSkPoint({points.back().x, height}));
  area.lineTo(ToSkPoint({0, height}));
  area.close();

  SkCanvas& canvas = surface.canvas();
  {
    const SkAutoCanvasRestore restore(&canvas, /*doSave=*/true);
    canvas.clipPath(area);
    const ImageReference texture = style().image[Look::kNormal].WithId(Image::kHistoryTexture);
    DrawStretched(canvas, CImageCache::Instance().GetById(texture), Rect::Of({}, surface.size()));
  }
  canvas.drawPath(outline, StrokePaint(theme::kHistoryOutline, 1));
}

}  // namespace orvo
