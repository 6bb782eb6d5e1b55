// The base of the layouts. It keeps the children in an order of its own, at first that of their
// attachment, so that a child can be raised over its siblings without losing its place.
#pragma once

#include <span>
#include <vector>

#include "toolkit/view/view_object.h"

namespace orvo {

class COrderedLayout : public CLayoutManager {
 public:
  void DetachChild(CViewNode& container, CViewNode& child) override;
  void AppendToOrder(CViewNode& child) override { order_.push_back(&child); }
  void RestoreOrder(CViewNode& container) override;

  std::span<CViewNode* const> GetOrder() const { return order_; }

  // The length that the visible children took in the last pass, with the start on both sides.
  int GetExtent() const { return extent_; }
  // The object's size handler for the measured axis runs whenever the extent changes.
  void SetExtentWatcher(CViewObject& watcher) { watcher_ = &watcher; }

 protected:
  std::vector<CViewNode*>& order() { return order_; }

  // Where a child belongs at present, which is where it is unless the user is moving it.
  virtual Point SlotOf(const CViewNode& child) const { return child.GetPosition(); }
  // From the slots of the visible children.
  void Measure(Axis axis, int start);
  void SetExtent(Axis axis, int extent);

 private:
  std::vector<CViewNode*> order_;
  WeakRef<CViewObject> watcher_;
  int extent_ = 0;
};

// Makes the layout of a container's content view, which keeps it alive.
template <typename Layout>
Layout& InstallLayout(CViewNode& content) {
  const Ref<Layout> layout = MakeRef<Layout>();
  content.SetLayoutClient(layout.get());
  return *layout;
}

// Gives a layout its start and its gaps on both axes, from design units.
void SetLayoutSpacing(CLayoutManager& layout, Point start, Point gap);
// Likewise for a layout along one axis.
void SetLayoutSpacing(CLayoutManager& layout, Axis axis, int start, int gap);

// A container's answer to kOrderChanged: the view's siblings go back to their order, and so on up.
void RestoreOrderAround(CViewNode& view);

}  // namespace orvo
