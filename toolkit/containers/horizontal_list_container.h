// Items side by side in a scrolling window, such as a strip of tabs. Left and Right move the focus
// among them, around the ends unless told not to, and can activate the item that they reach.
#pragma once

#include "toolkit/containers/focus_search.h"
#include "toolkit/containers/scrolling_control.h"
#include "toolkit/layouts/stack_layout.h"

namespace orvo {

class CHorizontalListContainer final : public CScrollingControl {
 public:
  static constexpr ClassId kClassId{"CHorizontalListContainer"};

  explicit CHorizontalListContainer(CViewNode& parent);

  void ApplyProperties(PropertyList list) override;
  bool OnKeyAction(KeyAction action) override;
  void OnEvent(WidgetEvent event) override;

 private:
  bool Step(Direction direction);

  CStackLayout& layout_;
  bool activate_focused_ = false;
  bool no_wrap_ = false;
};

}  // namespace orvo
