#include "forms/text_setup/controls/password_control.h"

#include "core/dialogs/message_boxes.h"
#include "core/passwords/password_encoding.h"
#include "forms/callbacks/control_callbacks.h"
#include "forms/questions/accessors.h"
#include "forms/questions/passwords.h"

namespace orvo {
namespace {

// Always false, for a step that ends with it.
bool Refuse(Text message) {
  ShowConfirmationBox({Text::kError, message}, BoxType::kOk);
  return false;
}

}  // namespace

EFI_STATUS PasswordControl::Select() {
  const bool is_set = IsPasswordSet(record_);
  Entry password;
  if ((is_set && !AskForCurrent()) || !AskForNew(is_set, password) ||
      !AskForConfirmation(password)) {
    return EFI_ABORTED;
  }

  SaveStringBeforeCallback(record_, password.view());
  SaveValueBeforeCallback(&record_);
  Report(EnteredText{password.view()});
  return DriverAccepts() ? EFI_SUCCESS : EFI_ABORTED;
}

bool PasswordControl::Ask(Text title, Entry& entry) const {
  PopupEditControl popup;
  if (Failed(popup.Open(TextOf(title), QuestionMaximum(record_)))) return false;
  popup.SetMaskMode(true);
  if (std::holds_alternative<Cancelled>(RunUntilReported(popup, *BorrowedReader()))) return false;
  entry = Entry(popup.text());
  if (IgnoresCase(record_)) UpcaseChars(entry.field());
  return true;
}

bool PasswordControl::AskForCurrent() const {
  Entry entry;
  if (!Ask(Text::kEnterCurrentPassword, entry)) return false;
  return IsCurrentPassword(record_, entry.view()) || Refuse(Text::kInvalidPassword);
}

bool PasswordControl::AskForNew(bool is_set, Entry& password) const {
  while (Ask(Text::kCreateNewPassword, password)) {
    if (!password.empty()) {
      return password.size() >= QuestionMinimum(record_) || Refuse(Text::kInvalidInputRange);
    }
    if (!is_set || ShowConfirmationBox({Text::kWarning, Text::kClearOldPassword},
                                       BoxType::kYesNo) == kFirstButton) {
      return true;
    }
  }
  return false;
}

bool PasswordControl::AskForConfirmation(const Entry& password) const {
  if (password.empty() && record_.variable != var::kDriveSecurity) return true;
  Entry again;
  if (!Ask(Text::kConfirmNewPassword, again)) return false;
  return again.view() == password.view() || Refuse(Text::kInvalidPassword);
}

}  // namespace orvo
