// One row of a page, or a panel: its widgets side by side, wrapping where they must. It lights up
// while the focus or the pointer is in it, and reports kRowFocus when the focus comes, and with the
// value kRowLeft when it goes.
#pragma once

#include "toolkit/layouts/wrap_layout.h"
#include "toolkit/widgets/control.h"

namespace orvo {

class CItemRowContainer final : public CControl {
 public:
  explicit CItemRowContainer(CViewNode& parent);

  CViewNode& GetContentView() override { return content_; }
  const CViewNode& GetHighlightView() const { return highlight_; }

  void ApplyProperties(PropertyList list) override;
  void SetState(ControlState state) override;

  void OnPointerMove(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  // The row answers the events of its children instead.
  bool OnKeyAction(KeyAction /*action*/) override { return false; }
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnEvent(WidgetEvent event) override;

 private:
  bool TakesKey(KeyAction action) const;
  void Light(bool& reason, bool on);
  void UpdateHighlight();

  CViewNode& highlight_;
  CViewNode& edge_;
  CViewNode& content_;
  CWrapLayout& layout_;
  RowDirection direction_ = RowDirection::kNone;
  bool holds_focus_ = false;
  bool holds_pointer_ = false;
};

}  // namespace orvo
