#include "setup_app/dialogs/password_check.h"

#include "core/drives/drive_passwords.h"
#include "core/passwords/password_encoding.h"
#include "forms/callbacks/control_callbacks.h"
#include "forms/questions/accessors.h"
#include "forms/questions/values.h"

namespace orvo {
namespace {

bool IsDriveQuestion(const ControlRecord& question) {
  return question.variable == var::kDriveSecurity;
}

// A question's field with a password in it. It holds nothing when the pool is empty.
class StoredForm {
 public:
  StoredForm(const ControlRecord& question, std::u16string_view password) {
    if (IsEncodedPassword(question)) {
      field_ = DuplicateEncodedPassword(password, QuestionWidth(question));
    } else if ((field_ = Buffer::Allocate(QuestionWidth(question)))) {
      CopyBytes(field_.bytes(), ElementBytes(password));
    }
  }
  ~StoredForm() { WipeBytes(field_.bytes()); }

  ByteView view() const { return field_.view(); }

 private:
  Buffer field_;
};

bool IsCurrentPassword(const ControlRecord& question, std::u16string_view password) {
  if (IsDriveQuestion(question)) return !Failed(HddPasswordAction(question, password));
  const StoredForm typed(question, password);
  const ByteView stored =
      Clip(CachedBytes(question.variable), QuestionVarOffset(question), QuestionWidth(question));
  return !stored.empty() && SameBytes(typed.view(), stored);
}

EFI_STATUS WritePassword(const ControlRecord& question, std::u16string_view password) {
  if (IsDriveQuestion(question)) {
    const EFI_STATUS status = SetHddPasswordFromControl(question, password);
    RefreshHddSecurityStatus();
    return status;
  }
  // A question without storage leaves the password to its driver's callback.
  if (QuestionWidth(question) == 0) return EFI_SUCCESS;
  const StoredForm field(question, password);
  if (field.view().empty()) return EFI_OUT_OF_RESOURCES;
  return WriteCachedValue(question.variable, QuestionVarOffset(question), field.view());
}

}  // namespace

bool IsPasswordSet(const ControlRecord& question) {
  return IsDriveQuestion(question) ? !Failed(HddPasswordAction(question))
                                   : PasswordControlHasValue(question);
}

bool IgnoresCase(const ControlRecord& question) {
  return question.variable == var::kPasswords || IsDriveQuestion(question);
}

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
