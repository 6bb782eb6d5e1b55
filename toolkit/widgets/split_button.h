// A button with a second target at its right end, which shows while the pointer is on the button.
// It reports kActivated with a `SplitChoice`; Enter and a plain click on the title do nothing.
#pragma once

#include "toolkit/widgets/titled_control.h"

namespace orvo {

enum class SplitChoice : uint32_t {
  kSecondTarget = 0,  // A click on it, or Delete.
  kMain = 3,          // A double click on the title, or F4.
};

class CSplitButton final : public CTitledControl {
 public:
  explicit CSplitButton(CViewNode& parent);

  void Activate() override;
  void ApplyProperties(PropertyList list) override;
  void UpdateStateColours() override;
  void OnClick(const PointerEvent& event) override;
  void OnTertiaryDown(const PointerEvent& event) override;
  void OnPointerMove(const PointerEvent& event) override;
  bool OnKeyAction(KeyAction action) override;

 private:
  PropertyList GetDefaultLook() const override;
  void Arrange() override;
  bool IsInRightEnd(Point position) const;
  void Choose(SplitChoice choice);
  // Where Activate leads: the main action, as though from the title's second click.
  void ActivateSecond();

  CViewNode& second_target_;
  Image second_image_ = Image::kNone;
  Image second_hover_image_ = Image::kNone;
  bool over_second_target_ = false;
};

}  // namespace orvo
