// A small chart that takes no input: a fan's present curve, or the history of a reading with one
// sample for each pixel of its width. The control's picture lies behind it.
#pragma once

#include "platform/protocols/fan_config.h"
#include "toolkit/widgets/control.h"

namespace orvo {

enum class GraphKind : uint8_t { kHistory, kFanCurve };

struct GraphParameters {
  GraphKind kind = GraphKind::kHistory;
  uint16_t full_scale = 0;  // The sample that reaches the top. Without one there is no history.
};

class CFanCurvePreview final : public CControl {
 public:
  using CControl::CControl;

  // Its curves are in pixels: temperatures as x, and duties as y from the top.
  void SetFanRecord(const FanConfigRecord& record);
  // The others move one place to the left.
  void AppendSample(uint16_t sample);
  void FillSamples(uint16_t sample);
  std::span<const uint16_t> GetSamples() const { return samples_; }

  // What kFanRecord and kGraphParameters point to is copied.
  void ApplyProperties(PropertyList list) override;
  void Draw(CBitmapSurface& surface) override;

 private:
  void DrawFanCurve(CBitmapSurface& surface) const;
  void DrawHistory(CBitmapSurface& surface) const;

  GraphParameters parameters_;
  std::vector<uint16_t> samples_;
  std::optional<FanCurve> curve_;
  Point offset_;
  Color line_color_ = theme::kAccent;
};

}  // namespace orvo
