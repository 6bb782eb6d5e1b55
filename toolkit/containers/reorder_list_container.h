// A scrolling list whose rows the user drags into another order. After each drop it reports
// kActivated with the ids of all rows in the order in which they now stand.
#pragma once

#include "toolkit/containers/focus_search.h"
#include "toolkit/containers/scrolling_control.h"
#include "toolkit/layouts/linear_layout.h"

namespace orvo {

class CReorderListContainer final : public CScrollingControl {
 public:
  explicit CReorderListContainer(CViewNode& parent);

  // Places the rows afresh and scrolls back to the first.
  void ResetLayout();

  void ApplyProperties(PropertyList list) override;
  // One id for each row, in the order in which the rows were added. A row that is dragged takes its
  // id along, so the same value can be given again at any time.
  void SetDisplayValue(DisplayValue value) override;

  void OnPrimaryUp(const PointerEvent& event) override;
  bool OnKeyAction(KeyAction action) override;
  void OnWidthChanged() override { FitAlong(Axis::kX); }
  void OnHeightChanged() override { FitAlong(Axis::kY); }
  void OnEvent(WidgetEvent event) override;

 private:
  void FitAlong(Axis side);
  void OrderFocusList();
  bool TakesKey(KeyAction action) const;

  CLinearLayout& layout_;
};

}  // namespace orvo
