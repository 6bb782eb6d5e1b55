// A password: only its prompt is shown, and a dialog changes it. No typed text outlives that.
#pragma once

#include "core/strings/hii_strings.h"
#include "core/text_ui/popup_edit_control.h"
#include "forms/text_setup/controls/command_controls.h"

namespace orvo {

// Reports the new password as EnteredText.
class PasswordControl final : public CommandControl {
 private:
  using Entry = Secret<char16_t, PopupEditControl::kLongestText>;

  EFI_STATUS Select() override;

  // Each is false when the dialog is to end, and has then told the user why.
  bool Ask(Text title, Entry& entry) const;
  bool AskForCurrent() const;
  bool AskForNew(bool is_set, Entry& password) const;
  bool AskForConfirmation(const Entry& password) const;
};

}  // namespace orvo
