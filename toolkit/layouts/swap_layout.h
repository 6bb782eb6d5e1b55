// The base of the layouts whose children the user rearranges. A dragged child follows the pointer
// while its slot, its home, stays free; it changes slots with each neighbour whose middle it
// passes.
#pragma once

#include "toolkit/application/deferred_call.h"
#include "toolkit/layouts/ordered_layout.h"

namespace orvo {

class CSwapLayout : public COrderedLayout {
 public:
  void AttachChild(CViewNode& container, CViewNode& child) override;
  void DetachChild(CViewNode& container, CViewNode& child) override;

  // Ends the drag: the child goes home, and the views are linked in the new order. Returns that
  // child, if there was one.
  CViewNode* Drop();

 protected:
  // The axis on which children pass each other.
  virtual Axis GetSwapAxis() const = 0;
  // Where the dragged child's corner may be; `home` is where it belongs.
  virtual AxisLimits GetDragLimits(Axis axis, Size child, Point home, Size room) const = 0;

  // A dragged child belongs at its home.
  Point SlotOf(const CViewNode& child) const override;
  // For a pass.
  void PutInSlot(CViewNode& child, Point slot);

 private:
  enum class Towards : int8_t { kStart = -1, kEnd = 1 };

  void FollowDrag();
  void OnChildRaised(CViewNode& child);
  void OnChildXChanged();
  void OnChildYChanged();
  void KeepWithinLimits(Axis axis);
  // Each changes the dragged child's slot with the next visible neighbour's on that side, once
  // the child has passed that neighbour's middle.
  bool DragSwapRight() { return DragSwap(Axis::kX, Towards::kEnd); }
  bool DragSwapLeft() { return DragSwap(Axis::kX, Towards::kStart); }
  bool DragSwapDown() { return DragSwap(Axis::kY, Towards::kEnd); }
  bool DragSwapUp() { return DragSwap(Axis::kY, Towards::kStart); }
  bool DragSwap(Axis axis, Towards side);

  WeakRef<CViewNode> container_;
  WeakRef<CViewNode> tracked_;
  Point home_;
  CDeferredCall child_listener_{[this] { FollowDrag(); }};
};

}  // namespace orvo
