#include "setup_app/fans/fan_point_layout.h"

#include <algorithm>

#include "core/strings/format.h"
#include "core/strings/hii_strings.h"
#include "setup_app/bars/tooltips.h"
#include "setup_app/fans/chart_units.h"
#include "toolkit/widgets/control.h"

namespace orvo {
namespace {

constexpr int kInnerDistanceDegrees = 5;

// Stored points may be out of order, and then so may the bounds.
int Between(int value, int lowest, int highest) {
  return std::min(std::max(value, lowest), highest);
}

CWidget& WidgetOfPoint(const CViewNode& point) { return *point.GetOwner()->AsWidget(); }

}  // namespace

void CFanPointLayout::AttachChild(CViewNode& container, CViewNode& child) {
  if (views_.size() == places_.size()) return;
  container_ = &container;
  views_.emplace_back(&child);
  child.SetHitTarget(true);
  child.SetLayoutExempt(true);
  child.SetVisible(false);
  child.AddListener(on_moved_, ViewChange::kPosition);
  WidgetOfPoint(child).SetDragAction(DragAction::kMove);
}

FanCurve CFanPointLayout::GetPoints() const {
  FanCurve points;
  for (size_t i = 0; i < places_.size(); ++i) {
    points.temperatures[i] = places_[i].x;
    points.duties[i] = places_[i].y;
  }
  return points;
}

void CFanPointLayout::SetPoints(const FanCurve& points) {
  for (size_t i = 0; i < places_.size(); ++i) {
    places_[i] = {static_cast<int>(points.temperatures[i]), static_cast<int>(points.duties[i])};
  }
  PlaceViews();
}

void CFanPointLayout::SetDragEnabled(bool on) {
  drag_enabled_ = on;
  ShowPoints();
}

void CFanPointLayout::SetPointsEnabled(bool on) {
  points_enabled_ = on;
  ShowPoints();
}

void CFanPointLayout::FollowDrag() {
  if (!points_enabled_) return PlaceViews();
  for (size_t i = 1; i < std::min(views_.size(), kLast); ++i) {
    const Point wanted = views_[i]->GetPosition();
    if (wanted == places_[i]) continue;
    const std::array before = places_;
    DragPointX(i, wanted.x);
    DragPointY(i, wanted.y);
    PlaceViews();
    if (places_ != before) container_->GetOwnedAncestor()->MarkDirty();
    return FormatPointTooltip(i);
  }
}

void CFanPointLayout::DragPointX(size_t index, int x) {
  const auto beside = [this](size_t neighbour, int side) {
    const bool inner = neighbour != 0 && neighbour != kLast;
    const int degrees = DegreesAt(places_[neighbour].x, plot_);
    return XOfDegrees(degrees + (inner ? side * kInnerDistanceDegrees : 0), plot_);
  };
  places_[index].x = Between(x, beside(index - 1, 1), beside(index + 1, -1));
}

// The duty never falls from left to right.
void CFanPointLayout::DragPointY(size_t index, int y) {
  y = places_[index].y = Between(y, places_[kLast].y, places_[0].y);
  PushLeftPoints(index, y);
  PushRightPoints(index, y);
}

void CFanPointLayout::PushLeftPoints(size_t index, int y) {
  for (size_t i = 1; i < index; ++i) places_[i].y = std::max(places_[i].y, y);
}

void CFanPointLayout::PushRightPoints(size_t index, int y) {
  for (size_t i = index + 1; i < kLast; ++i) places_[i].y = std::min(places_[i].y, y);
}

void CFanPointLayout::FormatPointTooltip(size_t index) const {
  if (!WidgetOfPoint(*views_[index]).GetFlingTracker().IsDragging()) return;
  const std::u16string text =
      FormatWideUnbounded(TextOf(Text::kFanPointTooltip), DegreesAt(places_[index].x, plot_),
                          PercentAt(places_[index].y, plot_));
  ShowTooltip(text, TooltipFit::kOrNone, kFanPointTooltipWidth);
}

void CFanPointLayout::PlaceViews() const {
  for (size_t i = 0; i < views_.size(); ++i) views_[i]->SetPosition(places_[i]);
}

void CFanPointLayout::ShowPoints() const {
  for (size_t i = 0; i < views_.size(); ++i) {
    ControlState state = points_enabled_ ? ControlState::kNormal : ControlState::kDisabled;
    if (!drag_enabled_ || i == 0 || i == kLast) state = ControlState::kHidden;
    ControlOf(views_[i].get())->SetState(state);
    views_[i]->SetHitTarget(state == ControlState::kNormal);
  }
}

}  // namespace orvo
