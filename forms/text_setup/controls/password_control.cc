#include "forms/text_setup/controls/password_control.h"

#include "core/dialogs/message_boxes.h"
#include "core/drives/drive_passwords.h"
#include "core/passwords/password_encoding.h"
#include "forms/callbacks/control_callbacks.h"
#include "forms/questions/accessors.h"
#include "forms/questions/values.h"

namespace orvo {
namespace {

// A password as its question stores it, wiped after use. Empty when the pool is.
class StoredForm {
 public:
  StoredForm(const ControlRecord& question, std::u16string_view password) {
    const size_t width = QuestionWidth(question);
    if (IsEncodedPassword(question)) {
      bytes_ = DuplicateEncodedPassword(password, width);
    } else {
      bytes_ = Buffer::Allocate(width);
      CopyBytes(bytes_.bytes(), ElementBytes(password));
    }
  }
  StoredForm(const StoredForm&) = delete;
  StoredForm& operator=(const StoredForm&) = delete;
  ~StoredForm() { WipeBytes(bytes_.bytes()); }

  ByteView view() const { return bytes_.view(); }

 private:
  Buffer bytes_;
};

// Always false, for a step that ends with it.
bool Refuse(Text message) {
  ShowConfirmationBox({Text::kError, message}, BoxType::kOk);
  return false;
}

}  // namespace

bool WritePassword(const ControlRecord& question, std::u16string_view password) {
  EFI_STATUS status = SetHddPasswordFromControl(question, password);
  if (status == EFI_UNSUPPORTED) {
    const StoredForm stored(question, password);
    status = stored.view().empty()
                 ? EFI_OUT_OF_RESOURCES
                 : WriteCachedValue(question.variable, QuestionVarOffset(question), stored.view());
  }
  return !Failed(status) || Refuse(Text::kPasswordNotChanged);
}

EFI_STATUS PasswordControl::Select() {
  // A drive that has a password was given it when it was unlocked.
  const bool on_drive = HddPasswordAction(record_) == EFI_SUCCESS;
  const bool in_cache = !on_drive && PasswordControlHasValue(record_);
  Entry password;
  if ((in_cache && !AskForCurrent()) || !AskForNew(on_drive || in_cache, password) ||
      !AskForConfirmation(password)) {
    return EFI_ABORTED;
  }

  SaveStringBeforeCallback(record_, password.view());
  SaveValueBeforeCallback(&record_);
  Report(EnteredText{password.view()});
  if (record_.variable == var::kDriveSecurity) RefreshHddSecurityStatus();
  return DriverAccepts() ? EFI_SUCCESS : EFI_ABORTED;
}

bool PasswordControl::Ask(Text title, Entry& entry) const {
  PopupEditControl popup;
  if (Failed(popup.Open(TextOf(title), QuestionMaximum(record_)))) return false;
  popup.SetMaskMode(true);
  if (std::holds_alternative<Cancelled>(RunUntilReported(popup, *BorrowedReader()))) return false;
  entry = Entry(popup.text());
  if (IsEncodedPassword(record_)) UpcaseChars(entry.field());
  return true;
}

bool PasswordControl::AskForCurrent() const {
  Entry entry;
  if (!Ask(Text::kEnterCurrentPassword, entry)) return false;
  const ByteView current =
      Clip(CachedBytes(record_.variable), QuestionVarOffset(record_), QuestionWidth(record_));
  return SameBytes(StoredForm(record_, entry.view()).view(), current) ||
         Refuse(Text::kInvalidPassword);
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
