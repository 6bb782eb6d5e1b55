#include "setup_app/fans/chart_units.h"

#include <algorithm>

namespace orvo {
namespace {

constexpr int kFullScale = 100;

// Where `value`, which lies between 0 and `from`, comes to lie between 0 and `to`.
int Rescale(int64_t value, int from, int to) {
  if (from <= 0) return 0;
  return static_cast<int>((2 * std::clamp<int64_t>(value, 0, from) * to + from) /
                          (2 * int64_t{from}));
}

}  // namespace

int XOfDegrees(int degrees, Size plot) { return Rescale(degrees, kFullScale, plot.width); }
int DegreesAt(int x, Size plot) { return Rescale(x, plot.width, kFullScale); }
int PercentAt(int y, Size plot) { return Rescale(plot.height - y, plot.height, kFullScale); }

FanCurve FanCurveToChart(const FanCurve& curve, Size plot) {
  FanCurve points;
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    const int64_t percent = PercentFromDuty(curve.duties[i]);
    points.temperatures[i] = Rescale(curve.temperatures[i], kFullScale, plot.width);
    points.duties[i] = Rescale(kFullScale - percent, kFullScale, plot.height);
  }
  return points;
}

FanCurve ChartToFanCurve(const FanCurve& points, Size plot) {
  FanCurve curve;
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    curve.temperatures[i] = DegreesAt(static_cast<int>(points.temperatures[i]), plot);
    curve.duties[i] = DutyFromPercent(PercentAt(static_cast<int>(points.duties[i]), plot));
  }
  return curve;
}

FanConfigRecord ScaleFanRecordCurves(FanConfigRecord record, Size plot) {
  for (FanCurve& curve : record.Curves) curve = FanCurveToChart(curve, plot);
  return record;
}

}  // namespace orvo
