/*
 * Finds spots by trial: a candidate area is tested against the areas in taken_, and each obstacle
 * pushes it further along the row or down to a new one. Layout rebuilds taken_ on each pass, and
 * Place adds every child it positions, so later children avoid earlier ones.
 */
#include "toolkit/layouts/wrap_layout.h"

namespace orvo {
namespace {

// When filling from the right.
constexpr int kRightMargin = 10;
constexpr int kSpacing = 15;

Rect AreaOf(const CViewNode& child) { return Rect::Of(child.GetPosition(), child.GetSize()); }

}  // namespace

void CWrapLayout::Layout(CViewNode& container) {
  const std::span<CViewNode* const> children = GetOrder();
  const auto in_turn = [&](size_t turn) -> CViewNode& {
    return *children[from_right_ ? children.size() - 1 - turn : turn];
  };
  taken_.clear();
  // Exempt areas are all collected before anything is placed; otherwise an early child could land
  // on an exempt one that comes later in the order.
  for (size_t turn = 0; turn < children.size(); ++turn) {
    if (in_turn(turn).GetLayoutExempt()) taken_.push_back(AreaOf(in_turn(turn)));
  }
  for (size_t turn = 0; turn < children.size(); ++turn) {
    if (!in_turn(turn).GetLayoutExempt()) Place(in_turn(turn), container.GetSize());
  }
  MeasureHeight();
}

void CWrapLayout::Place(CViewNode& child, Size room) {
  const Size size = child.GetSize();
  child.SetPosition(from_right_ ? SpotFromRight(size, room) : SpotFromLeft(size, room));
  taken_.push_back(AreaOf(child));
}

Point CWrapLayout::SpotFromLeft(Size size, Size room) const {
  Point spot = start_;
  while (const std::optional<Rect> obstacle = FindOverlap(Rect::Of(spot, size))) {
    spot.x = obstacle->right + gap_.x;
    // With a room 100 wide, a start of 0, a gap of 5 and an obstacle ending at 85, a child 40 wide
    // would reach 130, so it tries x 0, 5 below that obstacle.
    if (spot.x + size.width > room.width) spot = {start_.x, obstacle->bottom + gap_.y};
  }
  return spot;
}

Point CWrapLayout::SpotFromRight(Size size, Size room) const {
  Point spot{room.width - kRightMargin - size.width, room.height - size.height};
  while (const std::optional<Rect> obstacle = FindOverlap(Rect::Of(spot, size))) {
    spot.x = obstacle->left - size.width - kSpacing;
    if (spot.x < 0) spot = {start_.x, obstacle->bottom + gap_.y};
  }
  return spot;
}

std::optional<Rect> CWrapLayout::FindOverlap(const Rect& area) const {
  for (const Rect& obstacle : taken_) {
    if (obstacle.Intersects(area)) return obstacle;
  }
  return std::nullopt;
}

}  // namespace orvo
