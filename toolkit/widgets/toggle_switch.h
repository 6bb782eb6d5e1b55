// A switch with a word on each half: the left one for on, the right one for off. Enter, or a click
// on the other half, reports kActivated with the wanted value; the application then sets it.
//
// It has the theme's pictures until it is given any of its own.
#pragma once

#include <string>

#include "toolkit/widgets/control.h"

namespace orvo {

class CToggleSwitch final : public CResponsiveControl {
 public:
  explicit CToggleSwitch(CViewNode& parent);

  bool IsOn() const { return on_; }

  void Activate() override;
  void ApplyProperties(PropertyList list) override;
  void SetDisplayValue(DisplayValue value) override;
  CViewNode& GetContentView() override { return switch_; }
  void UpdateStateColours() override;
  void OnClick(const PointerEvent& event) override;
  bool OnKeyAction(KeyAction action) override { return ActivateOnEnter(action); }
  void OnPointerMove(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  void OnWidthChanged() override { Arrange(); }
  void OnHeightChanged() override { Arrange(); }

 private:
  PropertyList GetDefaultLook() const override;
  void ShowWords();
  void Arrange();
  std::optional<ImageReference> PictureFor(Look look) const;

  CViewNode& switch_;
  CTextView& on_word_;
  CTextView& off_word_;
  PerLook<LookImage> on_images_;
  PerLook<LookImage> off_images_;
  ToggleStyle words_ = ToggleStyle::kOnOff;
  std::string words_language_;  // That of the words shown.
  bool on_ = false;
};

// Readies what the first switch would wait for: its words, and one of the theme's pictures at each
// call. False when all were ready.
bool PrepareSwitchesAhead();

}  // namespace orvo
