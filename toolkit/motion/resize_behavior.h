// Resizes a view by as much as the pointer is dragged.
#pragma once

#include "toolkit/motion/drag_behavior.h"

namespace orvo {

class CResizeBehavior final : public DragBehavior {
 public:
  explicit CResizeBehavior(DragAxes axes = DragAxes::kBoth) : DragBehavior(axes) {}

  void Begin();
  void Move(Point pointer);
  void End() { StopListening(); }

  void OnMove(Point position) override { Move(position); }

 private:
  Size start_size_;
};

}  // namespace orvo
