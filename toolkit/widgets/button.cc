#include "toolkit/widgets/button.h"

#include "toolkit/widgets/default_looks.h"

namespace orvo {

CButton::CButton(CViewNode& parent) : CTitledControl(parent) { SetClassId(kClassId); }

PropertyList CButton::GetDefaultLook() const { return look::kPushButton; }

void CButton::ApplyProperties(PropertyList list) {
  CTitledControl::ApplyProperties(list);
  list.Read(property::kActivateOnFocus, activates_on_focus_);
  list.Read(property::kActivateUnselectable, activates_unselectable_);
  list.Read(property::kReportHover, reports_hover_);
}

void CButton::Activate() {
  if (!IsEnabled()) return;
  const Ref hold(this);
  ReportPointerLeft();
  if (GetRecord() != nullptr && (GetView().GetSelectable() || activates_unselectable_)) {
    Report({CallbackCode::kActivated});
  }
  UpdateStateColours();
}

void CButton::OnClick(const PointerEvent& /*event*/) {
  if (!activates_on_focus_) Activate();
}

void CButton::OnFocus() {
  CResponsiveControl::OnFocus();
  if (activates_on_focus_) return Activate();
  ReportIfActive(CallbackCode::kFocusGained, 1);
}

void CButton::OnBlur() {
  SetHovered(false);
  CResponsiveControl::OnBlur();
  ReportPointerLeft();
  ReportIfActive(CallbackCode::kFocusLost, 0);
}

void CButton::OnPointerMove(const PointerEvent& event) {
  if (!IsEnabled() || IsHovered()) return;
  CTitledControl::OnPointerMove(event);
  if (reports_hover_) ReportIfActive(CallbackCode::kPointerEntered, 0);
}

void CButton::OnPointerLeave(const PointerEvent& event) {
  if (!IsEnabled()) return;
  CTitledControl::OnPointerLeave(event);
  ReportPointerLeft();
}

void CButton::ReportPointerLeft() {
  if (reports_hover_) ReportIfActive(CallbackCode::kPointerLeft, 1);
}

}  // namespace orvo
