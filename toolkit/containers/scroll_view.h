// A window onto a larger content view, which the pointer drags and flings along one axis. A
// vertical one has a thin scroll bar. However the content is moved or resized, it stays within its
// limits.
#pragma once

#include "toolkit/application/deferred_call.h"
#include "toolkit/motion/widget_animator.h"
#include "toolkit/view/view_object.h"

namespace orvo {

class CScrollView final : public CViewObject {
 public:
  CScrollView(CViewNode& parent, Axis axis);

  // The content is a child of this object's view.
  void SetContent(CViewNode& content);

  Axis GetAxis() const { return axis_; }
  void SetAxis(Axis axis);

  // How far the content is scrolled, and how far it can be.
  int GetOffset() const { return content_ ? -content_->GetPosition().along(axis_) : 0; }
  int GetMaxOffset() const;

  bool IsDragging() const { return animator_.IsDragging(); }
  void StopGliding() { animator_.StopGliding(); }

  // Hidden while the content fits.
  const CViewNode& GetThumb() const { return thumb_; }

  void OnPrimaryDown(const PointerEvent& event) override;
  void OnPrimaryUp(const PointerEvent& event) override;
  void OnWidthChanged() override { content_listener_.Post(); }
  void OnHeightChanged() override { content_listener_.Post(); }
  void OnEvent(WidgetEvent event) override;

 private:
  void OnContentResized();
  void PlaceThumb();

  Axis axis_;
  CViewNode& grip_;  // Wider than the thumb, which is hard to hit.
  CViewNode& thumb_;
  WeakRef<CViewNode> content_;
  CWidgetAnimator animator_;
  CDeferredCall content_listener_{[this] { OnContentResized(); }};
};

}  // namespace orvo
