/*
 * Gives a view a decorated frame, an inset label view for its content, and optional dragging. Draw
 * takes the frame from a shared store of pictures where the surface allows it, and otherwise
 * paints it directly; DrawFrame goes straight to the painting. FrameArea decides for both whether
 * there is anything to paint and where. The drag action chooses which behaviour gets a press and
 * its release, and the helpers behind these are made at their first use.
 */
#include "toolkit/widgets/widget.h"

#include "toolkit/render/bitmap_surface.h"
#include "toolkit/widgets/frame_pictures.h"

namespace orvo {
namespace {

// Of the inset, this much is left clear of the shadow.
constexpr int kShadowSlack = 2;

void DrawShape(SkCanvas& canvas, const SkRect& shape, int corner_radius, const SkPaint& paint) {
  const auto radius = static_cast<float>(std::max(corner_radius, 0));
  canvas.drawRoundRect(shape, radius, radius, paint);
}

}  // namespace

CWidget::CWidget(CViewNode& parent) : CViewObject(parent), label_(CViewNode::Create(GetView())) {
  label_.SetClipChildren(true);
  label_.SetPosition(label_inset_);
}

CWidget::Motion::Motion(CViewNode& view) {
  tracker.SetTarget(&view);
  resize.SetTarget(&view);
  animator.SetTarget(&view);
}

CWidget::Motion& CWidget::GetMotion() {
  // Widgets that are never dragged do without the three helpers. Code that only wants to look
  // tests motion_ first, as this call would create them.
  if (!motion_) motion_ = std::make_unique<Motion>(GetView());
  return *motion_;
}

CFlingTracker CWidget::CopyFlingTracker() const {
  if (motion_) return motion_->tracker;
  // A fresh tracker on the same view stands in, so that asking for a copy does not create the
  // helpers.
  CFlingTracker tracker;
  tracker.SetTarget(&GetView());
  return tracker;
}

void CWidget::SetLabelInset(Point inset) {
  label_inset_ = inset;
  label_.SetPosition(inset);
  // An axis that has no size yet is not fitted; the inset is kept for when it gets one.
  if (GetView().GetWidth() > 0) FitLabelWidth();
  if (GetView().GetHeight() > 0) FitLabelHeight();
}

void CWidget::SetFrame(const WidgetFrame& frame) {
  if (frame == frame_) return;
  frame_ = frame;
  const CViewNode& view = GetView();
  // With fill, border and shadow all switched off the new frame cannot be seen, so it is stored
  // without a redraw.
  if (view.GetFill() || view.GetBorder() || view.GetShadow()) GetView().MarkDirty();
}

void CWidget::SetFrameColors(Color border, Color fill) {
  WidgetFrame frame = frame_;
  frame.border = border;
  frame.fill = fill;
  SetFrame(frame);
}

void CWidget::Draw(CBitmapSurface& surface) {
  const Rect area = FrameArea();
  if (area.empty()) return;
  if (surface.IsUntouched()) {
    const CViewNode& view = GetView();
    // The key has to hold everything that PaintFrame reads, or widgets that look different would
    // share a picture. Whatever new state PaintFrame comes to use belongs in FrameLook as well.
    const FrameLook look{view.GetSize(), frame_, view.GetShadow(), view.GetBorder(),
                         view.GetFill()};
    const SkBitmap picture = CFramePictures::Instance().Find(
        look, [this, &area](SkCanvas& canvas) { PaintFrame(canvas, area); });
    // When the surface does not adopt the picture, the frame is painted below as usual.
    if (surface.Adopt(picture)) return;
  }
  PaintFrame(surface.canvas(), area);
}

void CWidget::DrawFrame(CBitmapSurface& surface) const {
  const Rect area = FrameArea();
  if (!area.empty()) PaintFrame(surface.canvas(), area);
}

Rect CWidget::FrameArea() const {
  const CViewNode& view = GetView();
  const bool shows = (view.GetShadow() && frame_.shadow != kNoColor) ||
                     (view.GetBorder() && frame_.border != kNoColor) ||
                     (view.GetFill() && frame_.fill != kNoColor);
  // The inset comes off every side: a view of 100 by 40 with an inset of 6 leaves 88 by 28. An
  // empty result tells the callers to paint nothing.
  return shows ? Rect::Of({}, view.GetSize()).Grown(-frame_.inset) : Rect();
}

void CWidget::PaintFrame(SkCanvas& canvas, const Rect& area) const {
  const CViewNode& view = GetView();
  const SkRect shape = ToSkRect(area);
  // Painted from the back to the front: shadow, border, fill.
  if (view.GetShadow() && frame_.shadow != kNoColor) {
    SkPaint paint = FillPaint(frame_.shadow);
    SetBlur(paint, frame_.inset - kShadowSlack, BlurStyle::kOuter);
    DrawShape(canvas, shape, frame_.corner_radius, paint);
  }
  if (view.GetBorder() && frame_.border != kNoColor) {
    // Through the middles of the pixels around the fill, which makes it one crisp pixel wide.
    const float out = frame_.inset > 0 ? 0.5F : -0.5F;
    // With an inset of 6 the fill's edge is at 6 and the line runs along 5.5, covering 5 to 6.
    // With no inset there is no room outside, so it runs along 0.5 and covers 0 to 1.
    DrawShape(canvas, shape.makeOutset(out, out), frame_.corner_radius,
              StrokePaint(frame_.border, 1));
  }
  if (view.GetFill() && frame_.fill != kNoColor) {
    // Without an inset the border lies inside the area, and a fill of full size would paint over
    // it, so the fill draws back by one pixel.
    const bool inside_border = frame_.inset <= 0 && view.GetBorder() && frame_.border != kNoColor;
    DrawShape(canvas, inside_border ? shape.makeInset(1, 1) : shape, frame_.corner_radius,
              FillPaint(frame_.fill));
  }
}

void CWidget::OnPrimaryDown(const PointerEvent& event) {
  // A press that starts a drag is used up here; only kNone hands it to the base.
  switch (drag_action_) {
    case DragAction::kMove:
      GetView().RaiseSelf();
      return GetFlingTracker().Begin();
    case DragAction::kResize:
      return GetResizeBehavior().Begin();
    case DragAction::kFling:
      return GetAnimator().Begin();
    case DragAction::kNone:
      return CViewObject::OnPrimaryDown(event);
  }
}

void CWidget::OnPrimaryUp(const PointerEvent& event) {
  // Resizing and flinging use up the release as well as the press.
  if (drag_action_ == DragAction::kResize) return GetResizeBehavior().End();
  if (drag_action_ == DragAction::kFling) return GetAnimator().Fling();
  // The container learns from the release that its child was dropped.
  if (motion_) motion_->tracker.End();
  // Reached by kMove as well as kNone, so after a move the base sees a release whose press it was
  // not given.
  CViewObject::OnPrimaryUp(event);
}

}  // namespace orvo
