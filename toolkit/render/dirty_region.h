// The part of the screen that must be painted again, as a few rectangles that never overlap.
#pragma once

#include <span>
#include <vector>

#include "toolkit/base/geometry.h"

namespace orvo {

class DirtyRegion {
 public:
  // With more than this it is quicker to paint everything.
  static constexpr size_t kMaxRects = 40;

  explicit DirtyRegion(const Rect& screen = {}) : screen_(screen) {}

  void Add(Rect area);
  void Clear() { rects_.clear(); }

  const Rect& screen() const { return screen_; }
  std::span<const Rect> rects() const { return rects_; }
  bool IsWhole() const { return rects_.size() == 1 && rects_.front() == screen_; }

 private:
  Rect screen_;
  std::vector<Rect> rects_;
};

}  // namespace orvo
