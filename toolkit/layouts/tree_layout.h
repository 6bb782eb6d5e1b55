// Places a tree node's title and its visible children under each other, indented.
#pragma once

#include "toolkit/layouts/ordered_layout.h"

namespace orvo {

class CTreeLayout final : public COrderedLayout {
 public:
  static constexpr int kIndent = 20;  // In design units.

  void Layout(CViewNode& container) override;

  void SetStartX(int x) override { start_.x = x; }
  void SetStartY(int y) override { start_.y = y; }
  void SetVerticalGap(int gap) override { gap_ = gap; }

 private:
  Point start_;
  int gap_ = 0;
};

}  // namespace orvo
