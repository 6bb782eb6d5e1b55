// A view's life, its links in the tree and its listeners.
#include "toolkit/view/view_node.h"

#include "toolkit/render/bitmap_surface.h"
#include "toolkit/render/redraw_manager.h"
#include "toolkit/view/view_object.h"

namespace orvo {

CViewNode::CViewNode() = default;

CViewNode::~CViewNode() {
  ForgetWatchers();
  ++layout_holds_;
  // The owner goes first, while the views that it refers to are still there.
  owner_.reset();
  while (CViewNode* child = first_child_) {
    Unlink(*child);
    child->parent_ = nullptr;
    child->Release();
  }
}

CViewNode& CViewNode::Create(CViewNode& parent) {
  const Ref<CViewNode> view = CreateRoot();
  view->foreground_ = parent.foreground_;
  return parent.AppendChild(*view);
}

Ref<CViewNode> CViewNode::CreateRoot() { return new CViewNode; }

void CViewNode::SetOwner(CViewObject& owner) {
  owner_.reset(&owner);
  owner.AttachView(*this);
}

CViewNode::Extras& CViewNode::GetExtras() {
  if (!extras_) extras_ = std::make_unique<Extras>();
  return *extras_;
}

void CViewNode::SetLink(WeakRef<CViewNode> Extras::*link, CViewNode* view) {
  if (view != nullptr || extras_) GetExtras().*link = view;
}

void CViewNode::SetChildAnchor(CViewNode* anchor) { SetLink(&Extras::child_anchor, anchor); }

bool CViewNode::IsDescendantOf(const CViewNode& ancestor) const {
  for (const CViewNode* view = parent_; view != nullptr; view = view->parent_) {
    if (view == &ancestor) return true;
  }
  return false;
}

bool CViewNode::IsVisibleWithin(const CViewNode* scope) const {
  for (const CViewNode* view = this; view != nullptr && view != scope; view = view->parent_) {
    if (!view->visible_) return false;
  }
  return true;
}

CViewNode* CViewNode::GetOwnedAncestor() const {
  CViewNode* view = parent_;
  while (view != nullptr && !view->owner_) view = view->parent_;
  return view;
}

CViewNode* CViewNode::FindById(uint32_t id) {
  if (id_ == id) return this;
  for (CViewNode& child : children()) {
    if (CViewNode* found = child.FindById(id)) return found;
  }
  return nullptr;
}

void CViewNode::Link(CViewNode& child, CViewNode* before) {
  CViewNode*& behind = before != nullptr ? before->previous_ : last_child_;
  child.next_ = before;
  child.previous_ = behind;
  (behind != nullptr ? behind->next_ : first_child_) = &child;
  behind = &child;
}

void CViewNode::Unlink(CViewNode& child) {
  (child.previous_ != nullptr ? child.previous_->next_ : first_child_) = child.next_;
  (child.next_ != nullptr ? child.next_->previous_ : last_child_) = child.previous_;
  child.previous_ = nullptr;
  child.next_ = nullptr;
}

void CViewNode::SetParent(CViewNode* parent) {
  parent_ = parent;
  const bool anchored = parent != nullptr && !ignore_child_anchor_ && parent->extras_;
  SetLink(&Extras::anchor, anchored ? parent->extras_->child_anchor.get() : nullptr);
  UpdateAbsolutePositions(CRedrawManager::Instance().GetScreenRect());
}

CViewNode& CViewNode::AppendChild(CViewNode& child) {
  child.AddRef();
  if (child.parent_ != nullptr) child.parent_->RemoveChild(child);
  Link(child, nullptr);
  child.SetParent(this);
  if (child.update_wanted_ || child.update_wanted_below_) child.FlagPathForUpdate();
  child.InvalidateSelf();
  return child;
}

void CViewNode::NotifyChildAdded(CViewNode& child) {
  if (!layout_client_) return;
  const LayoutHold hold(*this);
  layout_client_->AttachChild(*this, child);
  ChildGeometryChanged(/*relayout=*/true);
}

void CViewNode::RemoveChild(CViewNode& child) {
  if (child.parent_ != this) return;
  child.InvalidateSelf();
  Unlink(child);
  child.parent_ = nullptr;
  // The child may live on for a while, but is no longer on any ancestor's path to the focus.
  for (CViewNode* view = this; view != nullptr; view = view->parent_) {
    view->SetUserData(view->GetUserData());
  }
  if (layout_client_) {
    const LayoutHold hold(*this);
    layout_client_->DetachChild(*this, child);
    ChildGeometryChanged(/*relayout=*/true);
  }
  child.Release();
}

void CViewNode::MoveBefore(CViewNode& child, CViewNode* before) {
  if (child.parent_ != this || &child == before || child.next_ == before) return;
  Unlink(child);
  Link(child, before);
  child.InvalidateSelf();
}

void CViewNode::BringToFront(CViewNode& child) { MoveBefore(child, nullptr); }

void CViewNode::SendToBack(CViewNode& child) { MoveBefore(child, first_child_); }

void CViewNode::RaiseSelf() {
  if (parent_ != nullptr) parent_->BringToFront(*this);
  NotifyListeners(ViewChange::kRaised);
}

void CViewNode::LowerSelf() {
  if (parent_ != nullptr) parent_->SendToBack(*this);
}

void CViewNode::ReorderChildren(std::span<CViewNode* const> order) {
  CViewNode* placed = nullptr;
  for (auto view = order.rbegin(); view != order.rend(); ++view) {
    if (*view == nullptr || (*view)->parent_ != this) continue;
    MoveBefore(**view, placed);
    placed = *view;
  }
}

void CViewNode::AddListener(ViewListener& listener, ViewChange changes) {
  RemoveListener(listener);
  GetExtras().listeners.push_back({&listener, changes});
}

void CViewNode::RemoveListener(const ViewListener& listener) {
  if (!extras_) return;
  std::erase_if(extras_->listeners, [&listener](const Listening& entry) {
    return !entry.listener || entry.listener == &listener;
  });
}

void CViewNode::NotifyEachListener(ViewChange changes) {
  for (const Listening& entry : extras_->listeners) {
    const bool wanted = (static_cast<uint8_t>(entry.changes) & static_cast<uint8_t>(changes)) != 0;
    if (wanted && entry.listener) entry.listener->OnViewChanged();
  }
}

}  // namespace orvo
