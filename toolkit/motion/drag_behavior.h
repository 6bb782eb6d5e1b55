// What moving and resizing a view with the pointer have in common.
#pragma once

#include "toolkit/input/listeners.h"
#include "toolkit/view/view_node.h"

namespace orvo {

// For a resize, x stands for the width and y for the height.
enum class DragAxes : uint8_t { kX, kY, kBoth };

constexpr bool Includes(DragAxes axes, Axis axis) {
  return axes == DragAxes::kBoth || (axes == DragAxes::kX) == (axis == Axis::kX);
}

class DragBehavior : public PointerListener {
 public:
  CViewNode* GetTarget() const { return target_.get(); }
  void SetTarget(CViewNode* view) { target_ = view; }
  DragAxes GetMode() const { return axes_; }
  void SetMode(DragAxes axes) { axes_ = axes; }
  void SetLimits(Axis axis, AxisLimits limits) { (axis == Axis::kX ? x_ : y_) = limits; }

  // From `Begin` to `End`, unless the gesture is cancelled.
  bool IsDragging() const { return dragging_; }

  // `wanted` within the limits, on the axes of the mode; `present` on the other.
  Point Constrain(Point wanted, Point present) const;

  void OnCancel() override { StopListening(); }

 protected:
  explicit DragBehavior(DragAxes axes) : axes_(axes) {}
  DragBehavior(const DragBehavior&) = default;
  ~DragBehavior() = default;

  // False without a target.
  bool StartListening();
  void StopListening();

  Point press_point() const { return press_point_; }

 private:
  WeakRef<CViewNode> target_;
  DragAxes axes_;
  AxisLimits x_;
  AxisLimits y_;
  bool dragging_ = false;
  Point press_point_;
};

}  // namespace orvo
