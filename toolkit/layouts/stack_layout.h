// Places the visible children one after another along an axis, and leaves exempt ones alone.
#pragma once

#include "toolkit/layouts/ordered_layout.h"

namespace orvo {

class CStackLayout final : public COrderedLayout {
 public:
  void Layout(CViewNode& container) override;

  void SetAxis(Axis axis) override { axis_ = axis; }
  void SetStart(int offset) override { start_ = offset; }
  void SetGap(int gap) override { gap_ = gap; }

 private:
  Axis axis_ = Axis::kX;
  int start_ = 0;
  int gap_ = 0;
};

}  // namespace orvo
