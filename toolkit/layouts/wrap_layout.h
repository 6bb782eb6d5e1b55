// Gives each child, visible or not, the first free spot, going along a row and then down. Exempt
// children stay where they are, and the others flow around them.
#pragma once

#include <optional>

#include "toolkit/layouts/ordered_layout.h"

namespace orvo {

class CWrapLayout final : public COrderedLayout {
 public:
  void Layout(CViewNode& container) override;

  void SetStartX(int x) override { start_.x = x; }
  void SetStartY(int y) override { start_.y = y; }
  // With a gap below 0 the search would never get past an obstacle.
  void SetHorizontalGap(int gap) override { gap_.x = std::max(gap, 0); }
  void SetVerticalGap(int gap) override { gap_.y = std::max(gap, 0); }
  // Fills from the bottom right corner leftwards, beginning with the last child.
  void SetFromRight(bool on) { from_right_ = on; }

 private:
  void Place(CViewNode& child, Size room);
  Point SpotFromLeft(Size size, Size room) const;
  Point SpotFromRight(Size size, Size room) const;
  std::optional<Rect> FindOverlap(const Rect& area) const;
  void MeasureHeight() { Measure(Axis::kY, start_.y); }

  Point start_;
  Point gap_;
  bool from_right_ = false;
  std::vector<Rect> taken_;  // During a pass.
};

}  // namespace orvo
