#include "forms/questions/passwords.h"

#include "core/drives/drive_passwords.h"
#include "core/passwords/password_encoding.h"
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

}  // namespace

bool IsCurrentPassword(const ControlRecord& question, std::u16string_view password) {
  if (IsDriveQuestion(question)) return !Failed(HddPasswordAction(question, password));
  const ByteView stored =
      Clip(CachedBytes(question.variable), QuestionVarOffset(question), QuestionWidth(question));
  if (stored.empty()) return false;
  // The check at POST takes records of old too, and a change stores the digest.
  if (IsEncodedPassword(question)) return FieldHoldsPassword(stored, password);
  const StoredForm typed(question, password);
  return SameBytes(typed.view(), stored);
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

bool IsPasswordSet(const ControlRecord& question) {
  return IsDriveQuestion(question) ? !Failed(HddPasswordAction(question))
                                   : PasswordControlHasValue(question);
}

bool IgnoresCase(const ControlRecord& question) {
  return question.variable == var::kPasswords || IsDriveQuestion(question);
}

}  // namespace orvo
