// The push button, which also serves as a tab and as a menu entry. A click or Enter reports
// kActivated; with kActivateOnFocus, taking the focus does in place of a click.
#pragma once

#include "toolkit/widgets/titled_control.h"

namespace orvo {

class CButton final : public CTitledControl {
 public:
  static constexpr ClassId kClassId{"CButton"};

  explicit CButton(CViewNode& parent);

  void Activate() override;
  void ApplyProperties(PropertyList list) override;
  void OnClick(const PointerEvent& event) override;
  bool OnKeyAction(KeyAction action) override { return ActivateOnEnter(action); }
  void OnFocus() override;
  void OnBlur() override;
  void OnPointerMove(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;

 private:
  PropertyList GetDefaultLook() const override;
  void ReportPointerLeft();

  bool activates_on_focus_ = false;
  bool activates_unselectable_ = false;
  bool reports_hover_ = false;
};

}  // namespace orvo
