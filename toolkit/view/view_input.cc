// How events find a view, and travel from it to its owner and its ancestors.
#include "toolkit/view/view_node.h"
#include "toolkit/view/view_object.h"

namespace orvo {
namespace {

using Step = CViewNode* (CViewNode::*)() const;

CViewNode* FindFocusable(CViewNode* start, Step to_sibling, Step to_child) {
  for (CViewNode* view = start; view != nullptr; view = (view->*to_sibling)()) {
    if (!view->GetVisible()) continue;
    if (view->GetOwner() != nullptr && view->GetSelectable() && view->GetEnabled()) return view;
    for (CViewNode* inner : {view->GetUserData(), (view->*to_child)()}) {
      if (CViewNode* found = FindFocusable(inner, to_sibling, to_child)) return found;
    }
  }
  return nullptr;
}

}  // namespace

CViewNode* CViewNode::HitTest(Point screen, HitMode mode) {
  if (!visible_) return nullptr;
  const bool inside = ContainsPoint(screen);
  if (clip_children_ && !inside) return nullptr;
  for (CViewNode* child = last_child_; child != nullptr; child = child->previous_) {
    CViewNode* hit = child->HitTest(screen, mode);
    if (hit != nullptr && (mode == HitMode::kAnyView || hit->hit_target_)) return hit;
  }
  return inside ? this : nullptr;
}

CViewNode* CViewNode::FindNextFocusable(CViewNode* start) {
  return FindFocusable(start, &CViewNode::GetNextSibling, &CViewNode::GetFirstChild);
}

CViewNode* CViewNode::FindPrevFocusable(CViewNode* start) {
  return FindFocusable(start, &CViewNode::GetPrevSibling, &CViewNode::GetLastChild);
}

void CViewNode::SetUserData(CViewNode* descendant) {
  SetLink(&Extras::user_data,
          descendant != nullptr && descendant->IsDescendantOf(*this) ? descendant : nullptr);
}

void CViewNode::MarkLastLinked() {
  if (!link_marking_) return;
  CViewNode* last = GetUserData();
  while (last != nullptr && last->GetUserData() != nullptr) last = last->GetUserData();

  const Ref<CViewNode> old_end = extras_ ? extras_->marked_view.get() : nullptr;
  const Ref<CViewNode> new_end = last;
  SetLink(&Extras::marked_view, last);
  if (old_end && old_end.get() != last) {
    old_end->SetMarked(false);
    old_end->SyncOwner();
  }
  if (new_end) {
    new_end->SetMarked(true);
    new_end->SyncOwner();
  }
}

void CViewNode::SyncOwner() {
  if (owner_) owner_->SyncViewState();
}

void CViewNode::SendPointerEvent(PointerHandler handler, const PointerEvent& event) {
  const Ref hold(this);
  if (owner_) (owner_.get()->*handler)(event);
}

void CViewNode::BubblePointerEvent(PointerHandler handler, const PointerEvent& event) {
  if (CViewNode* owned = owner_ ? this : GetOwnedAncestor())
    owned->SendPointerEvent(handler, event);
}

void CViewNode::ForwardPrimaryDown(const PointerEvent& event) {
  BubblePointerEvent(&CViewObject::OnPrimaryDown, event);
}

void CViewNode::ForwardPrimaryUp(const PointerEvent& event) {
  BubblePointerEvent(&CViewObject::OnPrimaryUp, event);
}

void CViewNode::ForwardClickOutside(const PointerEvent& event) {
  BubblePointerEvent(&CViewObject::OnClickOutside, event);
}

void CViewNode::ForwardPointerMove(const PointerEvent& event) {
  BubblePointerEvent(&CViewObject::OnPointerMove, event);
}

void CViewNode::ForwardPointerLeave(const PointerEvent& event) {
  BubblePointerEvent(&CViewObject::OnPointerLeave, event);
}

void CViewNode::ForwardClick(const PointerEvent& event) {
  SendPointerEvent(&CViewObject::OnClick, event);
}

void CViewNode::ForwardTertiaryDown(const PointerEvent& event) {
  SendPointerEvent(&CViewObject::OnTertiaryDown, event);
}

void CViewNode::ForwardDragMove(const PointerEvent& event) {
  SendPointerEvent(&CViewObject::OnDragMove, event);
}

bool CViewNode::ForwardKeyAction(KeyAction action) {
  const Ref hold(this);
  return owner_ && owner_->OnKeyAction(action);
}

void CViewNode::ForwardFocus() {
  const Ref hold(this);
  if (owner_) owner_->OnFocus();
}

void CViewNode::ForwardBlur() {
  const Ref hold(this);
  if (owner_) owner_->OnBlur();
}

void CViewNode::ForwardTimer() {
  const Ref hold(this);
  if (owner_) owner_->OnTimer();
}

void CViewNode::SendToOwner(WidgetEvent event) {
  const Ref hold(this);
  if (owner_) owner_->OnEvent(event);
}

void CViewNode::PostEvent(WidgetEvent event) {
  if (CViewNode* owned = GetOwnedAncestor()) owned->SendToOwner(event);
}

void CViewNode::BroadcastEvent(WidgetEvent event) {
  const Ref hold(this);
  SendToOwner(event);
  std::vector<WeakRef<CViewNode>> at_start;
  for (CViewNode& child : children()) at_start.emplace_back(&child);
  for (const WeakRef<CViewNode>& child : at_start) {
    if (child) child->BroadcastEvent(event);
  }
}

}  // namespace orvo
