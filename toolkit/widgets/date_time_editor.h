// The base of the date editor and the time editor. At rest it is its value as a line of text; Enter
// opens three fields in its place, each between two steppers, above "Set" and "Cancel".
//
// It reports kTimer with kPopupOpened and kPopupClosed, and before the second kActivated: with the
// edited EFI_TIME for "Set" or Enter, and with no value for "Cancel". As long as the pop-up is
// open, and not a moment after the editor is destroyed, the periodic refreshes pause.
#pragma once

#include "toolkit/application/deferred_call.h"
#include "toolkit/application/refresh_hold.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/static_text.h"

namespace orvo {

// A part of an EFI_TIME.
struct TimeField {
  using Step = void (*)(EFI_TIME& time);

  Step next;
  Step previous;
  std::u16string (*text)(const EFI_TIME& time);
};

// One step, from either end of the range round to the other.
template <typename Number>
constexpr void StepUp(Number& number, int first, int last) {
  number = static_cast<Number>(number == last ? first : number + 1);
}
template <typename Number>
constexpr void StepDown(Number& number, int first, int last) {
  number = static_cast<Number>(number == first ? last : number - 1);
}

class CDateTimeEditor : public CTextControl {
 public:
  static constexpr size_t kFields = 3;

  bool IsPopupOpen() const { return open_; }
  CStaticText& GetField(size_t index) const { return *columns_[index].field; }
  CButton& GetUpStepper(size_t index) const { return *columns_[index].up; }
  CButton& GetDownStepper(size_t index) const { return *columns_[index].down; }
  CButton& GetSetButton() const { return *set_; }
  CButton& GetCancelButton() const { return *cancel_; }

  void ApplyProperties(PropertyList list) override;
  void SetDisplayValue(DisplayValue value) override;
  void SetState(ControlState state) override;
  void UpdateStateColours() override;
  bool OnKeyAction(KeyAction action) override;
  void OnEvent(WidgetEvent event) override;
  void OnClickOutside(const PointerEvent& event) override;
  // Only its steppers and buttons follow the pointer.
  void OnClick(const PointerEvent& event) override;
  void OnPointerMove(const PointerEvent& /*event*/) override {}
  void OnPointerLeave(const PointerEvent& /*event*/) override {}

 protected:
  CDateTimeEditor(CViewNode& parent, std::span<const TimeField, kFields> fields);

  // Brings the fields into their ranges, when the pop-up opens and after each step.
  virtual void Correct(EFI_TIME& time) const = 0;

 private:
  struct Column {
    CButton* up;
    CStaticText* field;
    CButton* down;
  };

  PropertyList GetDefaultLook() const override;
  void Arrange() override;
  Size ArrangePopup();
  CButton& MakeButton(PropertyList look, std::function<void()> on_activated);
  void StyleParts(PropertyList list);
  std::array<CViewNode*, kFields + 2> FocusableParts() const;
  bool HoldsFocus() const;

  void BuildPopup();
  void HidePopup();
  void ClosePopup();
  void CancelPopup();
  void StepField(TimeField::Step step);
  void ShowFields();
  bool OnArrow(WidgetEvent arrow);
  void FollowFocus();

  std::span<const TimeField, kFields> fields_;
  CViewNode& popup_;
  std::array<Column, kFields> columns_ = {};
  CButton* set_ = nullptr;
  CButton* cancel_ = nullptr;
  BoundRecord part_record_;
  Size field_size_;
  EFI_TIME edited_ = {};
  size_t field_ = 0;  // The one that last had the focus.
  Size closed_size_;
  bool open_ = false;
  RefreshHold refresh_hold_;  // While the pop-up is open.
  CDeferredCall close_if_left_{[this] {
    if (!HoldsFocus()) HidePopup();
  }};
};

}  // namespace orvo
