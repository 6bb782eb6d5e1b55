/*
 * Adds the pointer's whole travel since the press to the size at the press, so what the limits cut
 * off in one report does not distort the next.
 */
#include "toolkit/motion/resize_behavior.h"

namespace orvo {

void CResizeBehavior::Begin() {
  if (StartListening()) start_size_ = GetTarget()->GetSize();
}

void CResizeBehavior::Move(Point pointer) {
  CViewNode* target = GetTarget();
  if (!IsDragging() || target == nullptr) return;
  const Point wanted = Point{start_size_.width, start_size_.height} + (pointer - press_point());
  const Point corner = Constrain(wanted, {target->GetWidth(), target->GetHeight()});
  target->SetSize({corner.x, corner.y});
}

}  // namespace orvo
