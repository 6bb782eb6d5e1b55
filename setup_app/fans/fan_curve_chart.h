// The chart of the Z-Fan page: one fan's curve, whose inner points can be dragged in the manual
// profile. The end of a press on it reports kActivated.
//
// The plot is the view less kChartX and kChartY on each side. The chart takes and gives curves in
// degrees and duties, and only it knows their pixels, so the size of the screen changes no curve.
#pragma once

#include "setup_app/fans/fan_point_layout.h"
#include "toolkit/widgets/control.h"

namespace orvo {

class CFanCurveChart final : public CControl {
 public:
  explicit CFanCurveChart(CViewNode& parent);

  // The record as of the last `SavePoints`, but with the present mode as its profile.
  const FanConfigRecord& GetFan() const { return fan_; }
  void SetFan(const FanConfigRecord& record);
  void SetMode(FanProfile mode);
  // Whether the points of the manual curve can be dragged.
  void SetPointsEnabled(bool on) { layout_->SetPointsEnabled(on); }

  // The manual curve and the "fan off" option as they are being edited.
  FanCurve GetPoints() const;
  bool GetOption() const { return option_; }
  void SetOption(bool on);

  // They go into the record, and come back from it.
  void SavePoints();
  void RestorePoints();
  bool IsChartModified() const;

  void ApplyProperties(PropertyList list) override;
  void Draw(CBitmapSurface& surface) override;
  void OnPrimaryUp(const PointerEvent& event) override;
  bool OnKeyAction(KeyAction /*action*/) override { return false; }
  void OnEvent(WidgetEvent event) override { GetView().PostEvent(event); }

 private:
  Size plot() const { return layout_->GetPlotSize(); }
  FanCurve PointsOf(FanProfile profile) const;
  std::vector<Point> LineThrough(const FanCurve& points, size_t first, bool starts_off) const;

  CViewNode& content_;
  Ref<CFanPointLayout> layout_ = MakeRef<CFanPointLayout>();
  Point margin_;
  FanConfigRecord fan_;
  bool option_ = false;
};

}  // namespace orvo
