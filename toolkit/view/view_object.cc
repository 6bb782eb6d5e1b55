#include "toolkit/view/view_object.h"

namespace orvo {

CViewObject::CViewObject(CViewNode& parent) { CViewNode::Create(parent).SetOwner(*this); }

void CViewObject::Bubble(void (CViewNode::*forward)(const PointerEvent&),
                         const PointerEvent& event) {
  if (CViewNode* parent = view_->GetParent()) (parent->*forward)(event);
}

void CViewObject::OnPrimaryDown(const PointerEvent& event) {
  Bubble(&CViewNode::ForwardPrimaryDown, event);
}

void CViewObject::OnPrimaryUp(const PointerEvent& event) {
  Bubble(&CViewNode::ForwardPrimaryUp, event);
}

void CViewObject::OnClickOutside(const PointerEvent& event) {
  Bubble(&CViewNode::ForwardClickOutside, event);
}

void CViewObject::OnClick(const PointerEvent& event) { Bubble(&CViewNode::ForwardClick, event); }

void CViewObject::OnTertiaryDown(const PointerEvent& event) {
  Bubble(&CViewNode::ForwardTertiaryDown, event);
}

void CViewObject::OnPointerMove(const PointerEvent& event) {
  Bubble(&CViewNode::ForwardPointerMove, event);
}

void CViewObject::OnPointerLeave(const PointerEvent& event) {
  Bubble(&CViewNode::ForwardPointerLeave, event);
}

}  // namespace orvo
