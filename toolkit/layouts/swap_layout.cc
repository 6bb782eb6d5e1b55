/*
 * Turns view changes into reordering. A raise or move of a child leads through child_listener_ to
 * FollowDrag, which finds the child that is moving, tracks it, clamps it and swaps slots while it
 * has passed neighbours. After each swap a layout pass runs; PutInSlot then gives the dragged
 * child's new slot to home_ and leaves the child at the pointer. home_ has a meaning only while
 * tracked_ is set, and Drop ends that state.
 */
#include "toolkit/layouts/swap_layout.h"

#include "toolkit/widgets/widget.h"

namespace orvo {
namespace {

// A press raises the child, and a drag moves it.
constexpr auto kDragChanges = static_cast<ViewChange>(static_cast<uint8_t>(ViewChange::kRaised) |
                                                      static_cast<uint8_t>(ViewChange::kPosition));

CWidget* WidgetOf(const CViewNode& view) {
  return view.GetOwner() != nullptr ? view.GetOwner()->AsWidget() : nullptr;
}

bool IsBeingDragged(const CViewNode* child) {
  CWidget* widget = WidgetOf(*child);
  return widget != nullptr && widget->IsMoving();
}

// Switching off resets all three settings, whatever they were before the child was attached.
void SetDraggable(CViewNode& child, bool on) {
  child.SetHitTarget(on);
  child.SetLayoutExempt(on);
  if (CWidget* widget = WidgetOf(child)) {
    widget->SetDragAction(on ? DragAction::kMove : DragAction::kNone);
  }
}

}  // namespace

void CSwapLayout::AttachChild(CViewNode& container, CViewNode& child) {
  container_ = &container;
  AppendToOrder(child);
  SetDraggable(child, true);
  child.AddListener(child_listener_, kDragChanges);
}

void CSwapLayout::DetachChild(CViewNode& container, CViewNode& child) {
  COrderedLayout::DetachChild(container, child);
  // The child leaves without going home, so a later Drop must find nothing to place.
  if (tracked_ == &child) tracked_ = nullptr;
  SetDraggable(child, false);
  child.RemoveListener(child_listener_);
}

Point CSwapLayout::SlotOf(const CViewNode& child) const {
  return tracked_ == &child ? home_ : child.GetPosition();
}

void CSwapLayout::PutInSlot(CViewNode& child, Point slot) {
  if (tracked_ == &child) {
    home_ = slot;
  } else {
    child.SetPosition(slot);
  }
}

void CSwapLayout::FollowDrag() {
  const auto dragged = std::find_if(order().begin(), order().end(), IsBeingDragged);
  if (dragged == order().end()) {
    // A drag can end without its release reaching the container.
    Drop();
    return;
  }
  if (tracked_ != *dragged) OnChildRaised(**dragged);
  // In a flow, which swaps along x, the limits across its rows are then still those of the slot
  // where the move began.
  OnChildYChanged();
  OnChildXChanged();
}

void CSwapLayout::OnChildRaised(CViewNode& child) {
  // An earlier drag is settled first, while home_ still belongs to its child.
  Drop();
  home_ = child.GetPosition();
  tracked_ = &child;
}

// A quick drag passes several neighbours between two reports.
void CSwapLayout::OnChildXChanged() {
  KeepWithinLimits(Axis::kX);
  if (GetSwapAxis() != Axis::kX) return;
  // The direction is chosen once: home_ can change with each pass, and a fresh comparison could
  // turn the loop back.
  const bool rightwards = tracked_->GetX() >= home_.x;
  while (rightwards ? DragSwapRight() : DragSwapLeft()) container_->RunLayout();
}

void CSwapLayout::OnChildYChanged() {
  KeepWithinLimits(Axis::kY);
  if (GetSwapAxis() != Axis::kY) return;
  const bool downwards = tracked_->GetY() >= home_.y;
  while (downwards ? DragSwapDown() : DragSwapUp()) container_->RunLayout();
}

void CSwapLayout::KeepWithinLimits(Axis axis) {
  const AxisLimits limits = GetDragLimits(axis, tracked_->GetSize(), home_, container_->GetSize());
  tracked_->SetPosition(axis, limits.Clamp(tracked_->GetPosition().along(axis)));
}

// The leading edge is compared with the neighbour's middle. With a home of 0, a length of 40 and a
// neighbour of length 40 at 50, the middle is 70, so the swap comes at position 31 but not at 30.
// Hidden neighbours are skipped and keep their slots: dragging A past B in A, hidden, B gives B,
// hidden, A.
bool CSwapLayout::DragSwap(Axis axis, Towards side) {
  std::vector<CViewNode*>& slots = order();
  const int step = static_cast<int>(side);
  const ptrdiff_t own = std::find(slots.begin(), slots.end(), tracked_.get()) - slots.begin();
  const auto exists = [&slots](ptrdiff_t slot) { return slot >= 0 && slot < std::ssize(slots); };
  ptrdiff_t other = own + step;
  while (exists(other) && !slots[other]->GetVisible()) other += step;
  if (!exists(other)) return false;

  const int home = home_.along(axis);
  const int position = tracked_->GetPosition().along(axis);
  const int length = tracked_->GetSize().along(axis);
  const int neighbour = slots[other]->GetPosition().along(axis);
  const int middle = neighbour + slots[other]->GetSize().along(axis) / 2;
  // A neighbour in the order that lies on the wrong side is in another row.
  const bool passed = side == Towards::kEnd ? neighbour > home && position + length > middle
                                            : neighbour < home && position < middle;
  if (passed) std::swap(slots[own], slots[other]);
  return passed;
}

// tracked_ is emptied before the child moves, so SlotOf and PutInSlot treat it as an ordinary
// child again, and a repeated call returns null at once.
CViewNode* CSwapLayout::Drop() {
  CViewNode* dropped = std::exchange(tracked_, nullptr).get();
  if (dropped == nullptr) return nullptr;
  dropped->SetPosition(home_);
  RestoreOrder(*container_);
  return dropped;
}

}  // namespace orvo
