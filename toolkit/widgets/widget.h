// A view object with a frame, a label view inside it for its parts, and a way to be dragged.
#pragma once

#include "toolkit/motion/resize_behavior.h"
#include "toolkit/motion/widget_animator.h"
#include "toolkit/theme.h"
#include "toolkit/view/view_object.h"

namespace orvo {

// The rounded rectangle that the view's shadow, border and fill decorations draw.
struct WidgetFrame {
  Color fill = theme::kWidgetFill;
  Color border = theme::kWidgetBorder;
  Color shadow = theme::kWidgetShadow;
  int corner_radius = theme::kWidgetCornerRadius;
  int inset = theme::kWidgetFrameInset;  // From the view's edges; it leaves room for the shadow.

  friend constexpr bool operator==(const WidgetFrame&, const WidgetFrame&) = default;
};

// What a press on the widget begins. With none, the press goes on to the parent.
enum class DragAction : uint8_t { kNone, kMove, kResize, kFling };

class CWidget : public CViewObject {
 public:
  explicit CWidget(CViewNode& parent);

  // It clips its children, and is as large as the view less the label inset on every side.
  CViewNode& GetLabelView() const { return label_; }
  Point GetLabelInset() const { return label_inset_; }
  void SetLabelInset(Point inset);

  const WidgetFrame& GetFrame() const { return frame_; }
  void SetFrame(const WidgetFrame& frame);
  void SetFrameColors(Color border, Color fill);

  DragAction GetDragAction() const { return drag_action_; }
  void SetDragAction(DragAction action) { drag_action_ = action; }
  // These are made at the first call of any of them, since few widgets are ever dragged.
  CFlingTracker& GetFlingTracker() { return GetMotion().tracker; }
  CResizeBehavior& GetResizeBehavior() { return GetMotion().resize; }
  CWidgetAnimator& GetAnimator() { return GetMotion().animator; }
  CFlingTracker CopyFlingTracker() const;
  // Whether the fling tracker is in a drag, without making it.
  bool IsMoving() const { return motion_ && motion_->tracker.IsDragging(); }

  CWidget* AsWidget() final { return this; }
  // The frame, as a picture that widgets with the same one share.
  void Draw(CBitmapSurface& surface) override;
  void OnPrimaryDown(const PointerEvent& event) override;
  void OnPrimaryUp(const PointerEvent& event) override;
  void OnWidthChanged() override { FitLabelWidth(); }
  void OnHeightChanged() override { FitLabelHeight(); }

 protected:
  // For a `Draw` that draws over the frame: the frame in the surface's own pixels.
  void DrawFrame(CBitmapSurface& surface) const;

  void FitLabelWidth() { label_.SetWidth(GetView().GetWidth() - 2 * label_inset_.x); }
  void FitLabelHeight() { label_.SetHeight(GetView().GetHeight() - 2 * label_inset_.y); }

 private:
  // The part of the view that the frame takes, or nothing when it draws nothing.
  Rect FrameArea() const;
  void PaintFrame(SkCanvas& canvas, const Rect& area) const;

  // What moves or resizes the view with the pointer.
  struct Motion {
    explicit Motion(CViewNode& view);

    CFlingTracker tracker;
    CResizeBehavior resize;
    CWidgetAnimator animator;
  };
  Motion& GetMotion();

  CViewNode& label_;
  Point label_inset_{theme::kWidgetLabelInset, theme::kWidgetLabelInset};
  WidgetFrame frame_;
  DragAction drag_action_ = DragAction::kNone;
  std::unique_ptr<Motion> motion_;
};

}  // namespace orvo
