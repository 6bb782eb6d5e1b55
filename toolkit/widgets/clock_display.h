// The firmware's clock, live: the date above the weekday, the time beside them, and a small button
// that shows the control's icon. A click on any of it, or Enter, reports kActivated.
#pragma once

#include "toolkit/application/control_timer_service.h"
#include "toolkit/widgets/button.h"

namespace orvo {

class CClockDisplay final : public CResponsiveControl {
 public:
  explicit CClockDisplay(CViewNode& parent);

  std::u16string_view GetDateText() const { return date_.GetText(); }
  std::u16string_view GetTimeText() const { return time_.GetText(); }
  std::u16string_view GetWeekdayText() const { return weekday_.GetText(); }

  void Activate() override;
  void ApplyProperties(PropertyList list) override;
  void SetState(ControlState state) override;
  CViewNode& GetContentView() override { return date_.GetView(); }
  void UpdateStateColours() override;
  void OnClick(const PointerEvent& /*event*/) override { Activate(); }
  bool OnKeyAction(KeyAction action) override { return ActivateOnEnter(action); }
  void OnPointerMove(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  void OnHeightChanged() override;

 private:
  PropertyList GetDefaultLook() const override;
  void Tick();
  void ReadClock();
  void OnButtonCallback(const ControlReport& report);

  CButton& button_;
  CTextView& time_;
  CTextView& date_;
  CTextView& weekday_;
  // What the weekday's name was read for, as it is asked for again only on a new day or language.
  int named_day_ = -1;
  std::string named_language_;
  BoundRecord button_record_;
  ControlTimer timer_{[this] { Tick(); }};
};

}  // namespace orvo
