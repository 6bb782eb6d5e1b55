// Keeps the points of a fan's manual curve in order while one of them is dragged. A point's place
// in its container is its place on the plot, in pixels of the screen.
//
// The first and the last point are never shown. They stay where they are and bound the others.
#pragma once

#include <array>

#include "platform/protocols/fan_config.h"
#include "toolkit/application/deferred_call.h"
#include "toolkit/layouts/layout_manager.h"
#include "toolkit/view/view_node.h"

namespace orvo {

class CFanPointLayout final : public CLayoutManager {
 public:
  void Layout(CViewNode& /*container*/) override {}
  // The children are widgets, one for each point of a curve and in that order.
  void AttachChild(CViewNode& container, CViewNode& child) override;

  void SetPlotSize(Size plot) { plot_ = plot; }
  Size GetPlotSize() const { return plot_; }

  // Temperatures are x, and duties y.
  FanCurve GetPoints() const;
  void SetPoints(const FanCurve& points);

  // The inner points are shown only while they can be dragged.
  void SetDragEnabled(bool on);
  // Disabled points are dimmed, and stay where they are: a press on one goes to the chart.
  void SetPointsEnabled(bool on);

  // Applies the rules to a point that the pointer has moved. It runs by itself once a turn.
  void FollowDrag();

 private:
  static constexpr size_t kLast = kFanCurvePoints - 1;

  void DragPointX(size_t index, int x);
  void DragPointY(size_t index, int y);
  void PushLeftPoints(size_t index, int y);
  void PushRightPoints(size_t index, int y);
  void FormatPointTooltip(size_t index) const;
  void PlaceViews() const;
  void ShowPoints() const;

  Size plot_;
  bool drag_enabled_ = true;
  bool points_enabled_ = true;
  std::array<Point, kFanCurvePoints> places_;
  std::vector<WeakRef<CViewNode>> views_;
  WeakRef<CViewNode> container_;
  CDeferredCall on_moved_{[this] { FollowDrag(); }};
};

}  // namespace orvo
