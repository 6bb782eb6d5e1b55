// Moves a view with the pointer, and measures how fast it was going when it was let go.
#pragma once

#include <array>

#include "toolkit/motion/drag_behavior.h"

namespace orvo {

// In pixels a second.
struct Velocity {
  double x = 0;
  double y = 0;
};

class CFlingTracker final : public DragBehavior {
 public:
  explicit CFlingTracker(DragAxes axes = DragAxes::kBoth) : DragBehavior(axes) {}

  // The pointer holds a scroll bar's thumb: the target moves against it, and as much further as
  // it is larger than its parent. Such a drag ends without a velocity.
  void SetThumbDrag(bool on) { thumb_drag_ = on; }

  void Begin();
  void Move(Point pointer);
  void End();

  // The result of `End`: nothing after a drag that was short, in distance or in reports.
  Velocity GetVelocity() const { return velocity_; }

  void OnMove(Point position) override { Move(position); }

 private:
  Point WantedPosition(const CViewNode& target, Point pointer) const;
  void TakeSample(Point pointer);

  bool thumb_drag_ = false;
  Point start_position_;
  Point grip_;  // From the pointer to the target's corner.
  Point last_pointer_;
  uint64_t last_time_stamp_ = 0;
  std::array<Velocity, 5> samples_;
  size_t sample_count_ = 0;
  Velocity velocity_;
};

}  // namespace orvo
