/*
 * Keeps the press point and the listening state that a drag needs, and limits what it asks for.
 */
#include "toolkit/motion/drag_behavior.h"

#include "toolkit/application/application.h"

namespace orvo {

// In mode kX with x limits of 0 to 100, a wanted (130, 40) and a present (20, 10) give (100, 10).
Point DragBehavior::Constrain(Point wanted, Point present) const {
  return {Includes(axes_, Axis::kX) ? x_.Clamp(wanted.x) : present.x,
          Includes(axes_, Axis::kY) ? y_.Clamp(wanted.y) : present.y};
}

bool DragBehavior::StartListening() {
  if (!target_) return false;
  CGuiApplication& application = CGuiApplication::Instance();
  press_point_ = application.GetPointerPosition();
  application.AddPointerListener(*this);
  dragging_ = true;
  return true;
}

void DragBehavior::StopListening() {
  // Both the end of a drag and a cancel lead here, and only the first removes the listener.
  if (std::exchange(dragging_, false)) CGuiApplication::Instance().RemovePointerListener(*this);
}

}  // namespace orvo
