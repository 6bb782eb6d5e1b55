// What the controls for the rows of a form share: conditions, focus, colours, the two columns of a
// row, and the steps of committing a value.
#pragma once

#include <string>

#include "core/hooks/color_scheme.h"
#include "core/text_ui/setup_control.h"

namespace orvo {

Presence PresenceOf(const ControlRecord& record);

void ShowInvalidInputRange();

class FormControl : public SetupControl {
 public:
  EFI_STATUS Initialize(const ControlRecord& record) override;

  // EFI_UNSUPPORTED while it is hidden.
  EFI_STATUS Draw() override;

  // A tick succeeds when the control is to be drawn again. Keys and clicks need the focus.
  EFI_STATUS HandleAction(ActionData& action) override;

  EFI_STATUS SetFocus(bool focus) override { return SetFocusIfEnabled(focus); }
  Presence CurrentPresence() const override { return PresenceOf(record_); }

 protected:
  virtual void DrawRow() = 0;

  // For a key, or a click on the control, unless the question is read-only.
  virtual EFI_STATUS HandleInput(const ActionData&) { return EFI_UNSUPPORTED; }

  // When the refresh period has run out.
  virtual EFI_STATUS Refresh() { return EFI_SUCCESS; }

  virtual bool IsHitBy(const PointerRecord& click) const;

  EFI_STATUS SetFocusIfEnabled(bool focus);

  // For a row that no form holds.
  void Adopt(const ControlRecord& record);

  std::u16string Prompt() const;

  // The parts of the row left and right of the value column.
  TextArea PromptArea() const;
  TextArea ValueArea() const;

  // For the row that is being drawn, as it looks with or without the focus.
  uint8_t PromptAttribute(bool focus) const;
  uint8_t ValueAttribute(bool focus) const;
  uint8_t GrayAttribute() const { return colors_.background | EFI_DARKGRAY; }

  // Blanks the area first. A single row ends in "..." where more rows would wrap.
  void DrawText(TextArea area, std::u16string_view text, uint8_t attribute) const;
  static size_t RowsOf(std::u16string_view text, TextArea area);

  // Has the owner write the value, and then asks the driver. EFI_ABORTED when that refuses.
  EFI_STATUS Commit(ByteView value);
  EFI_STATUS CommitNumber(uint64_t number);

  // The last step of any change. True unless the question's driver refuses it.
  bool DriverAccepts();

 private:
  ColorScheme colors_;
  bool gray_ = false;
};

// A row with a prompt and, at the value column, a value that is kept in a variable or a clock.
class ValueControl : public FormControl {
 public:
  std::optional<size_t> GetControlHeight(const FrameLayoutEntry*) override;

 protected:
  virtual std::u16string ValueText() const = 0;

  void DrawRow() override;
  EFI_STATUS Refresh() override;
};

}  // namespace orvo
