// Fan curves as points of a plot: 0 to 100 degrees from left to right, and a duty of 100 to 0 per
// cent from top to bottom.
#pragma once

#include "platform/protocols/fan_config.h"
#include "toolkit/base/geometry.h"

namespace orvo {

// The temperatures become x and the duties y. What lies beyond the plot ends at its edge.
FanCurve FanCurveToChart(const FanCurve& curve, Size plot);
FanCurve ChartToFanCurve(const FanCurve& points, Size plot);

// The same for one coordinate, to the nearest pixel, degree or per cent.
int XOfDegrees(int degrees, Size plot);
int DegreesAt(int x, Size plot);
int PercentAt(int y, Size plot);

// Every curve of the record.
FanConfigRecord ScaleFanRecordCurves(FanConfigRecord record, Size plot);

}  // namespace orvo
