#include "setup_app/dialogs/password_check.h"

#include "forms/callbacks/control_callbacks.h"
#include "forms/questions/accessors.h"

namespace orvo {

PasswordVerdict CheckPasswordDialog(const ControlRecord& question, const TypedPasswords& typed) {
  if (IsPasswordSet(question)) {
    if (typed.current.empty()) return PasswordVerdict::kInvalid;
    if (!IsCurrentPassword(question, typed.current)) return PasswordVerdict::kWrongCurrent;
    if (typed.wanted.empty() && typed.confirmation.empty()) return PasswordVerdict::kClear;
  }
  if (typed.wanted != typed.confirmation || typed.wanted.size() < QuestionMinimum(question) ||
      typed.wanted.size() > QuestionMaximum(question)) {
    return PasswordVerdict::kInvalid;
  }
  return Failed(StorePassword(question, typed.wanted)) ? PasswordVerdict::kRefused
                                                       : PasswordVerdict::kStored;
}

EFI_STATUS StorePassword(const ControlRecord& question, std::u16string_view password) {
  SaveValueBeforeCallback(&question);
  EFI_STATUS status = WritePassword(question, password);
  if (!Failed(status) && question.flags.interactive) {
    SaveStringBeforeCallback(question, password);
    status = ControlCallback(question, EFI_BROWSER_ACTION_CHANGING);
    // The driver has no opinion.
    if (status == EFI_UNSUPPORTED || status == EFI_NOT_FOUND) status = EFI_SUCCESS;
  }
  SaveValueBeforeCallback(nullptr);
  return status;
}

}  // namespace orvo
