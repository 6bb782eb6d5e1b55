// What a view asks of the object that places its children.
#pragma once

#include "toolkit/base/geometry.h"
#include "toolkit/base/ref.h"

namespace orvo {

class CViewNode;

// Made with `MakeRef` and given to `CViewNode::SetLayoutClient`. Each layout overrides the
// settings that it has; after changing them, the caller runs `CViewNode::RunLayout`.
class CLayoutManager : public RefCounted {
 public:
  // One pass over the children. Only the container calls it, and never from within a pass.
  virtual void Layout(CViewNode& container) = 0;

  // The container lays out after either of these. A detached child is unlinked but still alive.
  // A container that is being destroyed does not detach its children.
  virtual void AttachChild(CViewNode& /*container*/, CViewNode& child) { AppendToOrder(child); }
  virtual void DetachChild(CViewNode& /*container*/, CViewNode& /*child*/) {}

  virtual void SetStartX(int /*x*/) {}
  virtual void SetStartY(int /*y*/) {}
  virtual void SetHorizontalGap(int /*gap*/) {}
  virtual void SetVerticalGap(int /*gap*/) {}

  virtual void SetAxis(Axis /*axis*/) {}
  virtual void SetStart(int /*offset*/) {}
  virtual void SetGap(int /*gap*/) {}

  // For layouts that remember the order of attachment, which raising a child disturbs.
  virtual void AppendToOrder(CViewNode& /*child*/) {}
  virtual void RestoreOrder(CViewNode& /*container*/) {}
};

}  // namespace orvo
