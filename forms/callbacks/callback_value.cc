#include "forms/callbacks/callback_value.h"

#include <algorithm>

#include "core/passwords/password_encoding.h"
#include "core/strings/hii_strings.h"
#include "core/strings/text_tools.h"
#include "forms/questions/accessors.h"
#include "forms/questions/values.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

// A package never shrinks, so the strings that were added to one are used again.
struct SpareString {
  EFI_HII_HANDLE package;
  EFI_STRING_ID id;
  std::u16string text;  // As it was left.
};

ModuleState<std::vector<SpareString>> g_spare_strings;

// A driver that replaces its strings may have given the id to one of its own.
EFI_STRING_ID TakeSpareString(EFI_HII_HANDLE package) {
  std::vector<SpareString>& spares = *g_spare_strings;
  const auto found = std::find_if(spares.begin(), spares.end(),
                                  [package](const SpareString& s) { return s.package == package; });
  if (found == spares.end()) return kNewString;
  const EFI_STRING_ID id = StringById(package, found->id) == found->text ? found->id : kNewString;
  spares.erase(found);
  return id;
}

IfrType TypeOf(IfrOpcode question) {
  switch (question.code()) {
    case EFI_IFR_ONE_OF_OP:
    case EFI_IFR_NUMERIC_OP:
      return static_cast<IfrType>(question.As<EFI_IFR_NUMERIC>().Flags & EFI_IFR_NUMERIC_SIZE);
    case EFI_IFR_CHECKBOX_OP:
      return EFI_IFR_TYPE_BOOLEAN;
    case EFI_IFR_DATE_OP:
      return EFI_IFR_TYPE_DATE;
    case EFI_IFR_TIME_OP:
      return EFI_IFR_TYPE_TIME;
    case EFI_IFR_ORDERED_LIST_OP:
      return EFI_IFR_TYPE_BUFFER;
    case EFI_IFR_PASSWORD_OP:
    case EFI_IFR_STRING_OP:
      return EFI_IFR_TYPE_STRING;
    case EFI_IFR_REF_OP:
      return EFI_IFR_TYPE_REF;
    default:
      return EFI_IFR_TYPE_OTHER;
  }
}

}  // namespace

// The largest of the values that are not buffers is a link's.
CallbackValue::CallbackValue(const ControlRecord& control)
    : control_(control), bytes_(std::max<size_t>(sizeof(EFI_HII_REF), control.value_width)) {}

CallbackValue::~CallbackValue() {
  if (lent_id_) {
    // A text of the same length first, for a database that changes strings in place.
    if (control_.type == ControlType::kPassword) {
      SetStringAllLanguages(control_.hii_handle, *lent_id_,
                            std::u16string(lent_text_.size(), u' '));
      SetStringAllLanguages(control_.hii_handle, *lent_id_, u" ");
    }
    g_spare_strings->push_back(
        {control_.hii_handle, *lent_id_, TextOf(control_.hii_handle, *lent_id_)});
  }
  ClearAndFreeString(lent_text_);
  WipeBytes(cached_);
}

void CallbackValue::Load(const std::optional<std::u16string>& typed_password) {
  type_ = TypeOf(control_.question);
  if (control_.question.code() == EFI_IFR_ACTION_OP) {
    CopyBytes(bytes_,
              BytesOf(EFI_STRING_ID{control_.question.As<EFI_IFR_ACTION>().QuestionConfig}));
  }
  cached_.resize(control_.value_width);
  ReadControlValue(control_, cached_);
  if (type_ != EFI_IFR_TYPE_STRING) {
    CopyBytes(bytes_, cached_);
    return;
  }
  typed_ = control_.type == ControlType::kPassword && typed_password;
  LendText(typed_ ? *typed_password : TextInField<char16_t>(cached_));
}

void CallbackValue::LendText(std::u16string text) {
  lent_text_ = text;
  ClearAndFreeString(text);
  lent_id_ =
      SetStringAllLanguages(control_.hii_handle, TakeSpareString(control_.hii_handle), lent_text_);
  CopyBytes(bytes_, BytesOf(lent_id_.value_or(kNewString)));
}

void CallbackValue::Store() {
  if (cached_.empty()) return;
  if (type_ == EFI_IFR_TYPE_STRING) return StoreText();
  UpdateControlValue(control_, bytes_);
}

// Unless the driver gave another text, the bytes go back as they were: those of an encoded password
// are no text at all, and must not be encoded again.
void CallbackValue::StoreText() {
  std::u16string text =
      StringById(control_.hii_handle, ByteReader(bytes_).U16()).value_or(lent_text_);
  const bool encoded = control_.type == ControlType::kPassword && IsEncodedPassword(control_);
  if (text != lent_text_ && !encoded) {
    ZeroBytes(cached_);
    CopyBytes(cached_, ElementBytes(text));
  } else if (text != lent_text_ && typed_ && control_.variable == var::kPasswords) {
    CopyBytes(cached_, DuplicateEncodedPassword(text, cached_.size()).view());
  }
  UpdateControlValue(control_, cached_);
  ClearAndFreeString(text);
}

}  // namespace orvo
