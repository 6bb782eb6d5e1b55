#include "toolkit/render/dirty_region.h"

namespace orvo {

void DirtyRegion::Add(Rect area) {
  area = area.Intersection(screen_);
  if (area.empty()) return;
  // A union may reach rectangles that neither of its parts did, so each one starts the search anew.
  for (size_t i = 0; i < rects_.size();) {
    if (rects_[i].Contains(area)) return;
    if (!rects_[i].Intersects(area)) {
      ++i;
      continue;
    }
    area = area.Union(rects_[i]);
    rects_[i] = rects_.back();
    rects_.pop_back();
    i = 0;
  }
  if (rects_.size() == kMaxRects) {
    rects_.clear();
    area = screen_;
  }
  rects_.push_back(area);
}

}  // namespace orvo
