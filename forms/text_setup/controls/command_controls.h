// The rows that are only a prompt, and do something when they are selected.
#pragma once

#include "core/strings/hii_strings.h"
#include "forms/text_setup/controls/form_control.h"

namespace orvo {

class CommandControl : public FormControl {
 public:
  std::optional<size_t> GetControlHeight(const FrameLayoutEntry*) override;

 protected:
  virtual EFI_STATUS Select() = 0;

  void DrawRow() override;

 private:
  EFI_STATUS HandleInput(const ActionData& action) override;
};

// A link. Reports GoToPage, and once more with its own page if its driver refuses.
class RefControl final : public CommandControl {
 private:
  EFI_STATUS Select() override;
  void DrawRow() override;
};

// Reports ChosenItem.
class TextLineControl final : public CommandControl {
 public:
  TextLineControl() = default;
  TextLineControl(Text prompt, Text help);

 private:
  EFI_STATUS Select() override;
};

class ActionControl final : public CommandControl {
 private:
  EFI_STATUS Select() override;
  EFI_STATUS Refresh() override;
};

class ResetButtonControl final : public CommandControl {
 private:
  EFI_STATUS Select() override;
};

}  // namespace orvo
