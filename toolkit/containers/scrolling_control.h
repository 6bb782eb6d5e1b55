// The base of the lists: a control whose children lie in a content view that scrolls.
//
// To add or change many children, put a `LayoutHold` on the content view meanwhile.
#pragma once

#include "toolkit/containers/scroll_view.h"
#include "toolkit/widgets/control.h"

namespace orvo {

enum class ScrollMotion : uint8_t { kAnimated, kAtOnce };

class CScrollingControl : public CControl {
 public:
  CViewNode& GetContentView() final { return content_; }
  CScrollView& GetScrollView() const { return scroll_; }

  // As far as the content reaches.
  void ScrollTo(int offset, ScrollMotion motion = ScrollMotion::kAtOnce);

  // The window takes the label view's size, and so does the content where it has none of its own.
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  CScrollingControl(CViewNode& parent, Axis axis);

  CViewNode& content() const { return content_; }
  Axis axis() const { return scroll_.GetAxis(); }
  // The window, on the screen.
  Rect viewport() const { return scroll_.GetView().GetBounds(); }

  // Ends any scrolling that is under way, so that views are where they will stay.
  void SettleScrolling();
  // Scrolls an item that is not wholly in sight to `margin` inside the nearer edge.
  void Reveal(const CViewNode& item, int margin, ScrollMotion motion);
  // Likewise for the item that holds the focus; the margin is the gap between the items.
  void RevealFocus(ScrollMotion motion);

  // Home and End: the focus goes to that end of the whole page. False when it has nowhere to go.
  bool FocusPageEnd(KeyAction action);

 private:
  CScrollView& scroll_;
  CViewNode& content_;
};

}  // namespace orvo
