// Rows under each other in a scrolling window. It keeps Up, Down, the paging keys, Home and End for
// moving the focus, and brings the focused row into sight however it came by the focus.
#pragma once

#include "toolkit/containers/focus_search.h"
#include "toolkit/containers/scrolling_control.h"
#include "toolkit/layouts/stack_layout.h"

namespace orvo {

class CVerticalListContainer final : public CScrollingControl {
 public:
  static constexpr ClassId kClassId{"CVerticalListContainer"};

  explicit CVerticalListContainer(CViewNode& parent);

  // After a row was appended: scrolls to the end, and makes the last row the one that the focus
  // will come back to. The focus itself stays where it is.
  void ShowLastRow();

  void ApplyProperties(PropertyList list) override;
  bool OnKeyAction(KeyAction action) override;
  void OnEvent(WidgetEvent event) override;

 private:
  void Step(Direction direction);
  void GoToEnd(Direction direction);
  void TurnPage(Direction direction);
  int PageStep(Direction direction) const;
  void FocusFirstRowInSight();
  const CViewNode* FocusedTreeTitle() const;

  CStackLayout& layout_;
};

}  // namespace orvo
