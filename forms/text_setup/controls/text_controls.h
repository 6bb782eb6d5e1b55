// The rows that are only read, and never take the focus.
#pragma once

#include "core/text_ui/label_control.h"
#include "forms/text_setup/controls/form_control.h"

namespace orvo {

// A prompt and a second text.
class TextControl final : public FormControl {
 public:
  EFI_STATUS SetFocus(bool) override { return EFI_UNSUPPORTED; }
  std::optional<size_t> GetControlHeight(const FrameLayoutEntry*) override;

  // Each that is given stands in for the form's.
  void SetTexts(std::optional<std::u16string> prompt, std::optional<std::u16string> second);

 private:
  void DrawRow() override;

  std::u16string FirstText() const;
  std::u16string SecondText() const;
  TextArea FirstArea() const;

  std::optional<std::u16string> first_;
  std::optional<std::u16string> second_;
};

// A label that follows the conditions of its subtitle.
class SubtitleControl final : public LabelControl {
 public:
  Presence CurrentPresence() const override { return PresenceOf(record_); }
};

}  // namespace orvo
