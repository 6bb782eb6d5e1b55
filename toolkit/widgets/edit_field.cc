#include "toolkit/widgets/edit_field.h"

#include "toolkit/render/screen.h"
#include "toolkit/values/value_text.h"
#include "toolkit/widgets/default_looks.h"

namespace orvo {
namespace {

// Kept free after the text, for the caret.
constexpr int kCaretRoom = 3;

// Compares as the numbers of the kind do, and keeps their differences.
constexpr uint64_t Ordered(uint64_t number, ValueKind kind) {
  return IsSignedKind(kind) ? number ^ (uint64_t{1} << 63) : number;
}

// In capitals; nothing when the character is no digit of the format.
std::optional<char16_t> AsDigit(char16_t c, NumberDisplayFormat format) {
  if (c >= u'0' && c <= u'9') return c;
  if (format != NumberDisplayFormat::kHexadecimal) return std::nullopt;
  if (c >= u'a' && c <= u'f') return static_cast<char16_t>(c - u'a' + u'A');
  return c >= u'A' && c <= u'F' ? std::optional(c) : std::nullopt;
}

}  // namespace

CEditField::CEditField(CViewNode& parent) : CTextControl(parent) {
  SetClassId(kClassId);
  GetTextView().SetMultiLine(false);
  GetTextView().SetWordBreak(false);
  SetFrameColors(style().border.normal, theme::kControlFill);
  GetView().SetFill(true);
  GetView().SetBorder(true);
  GetView().SetShadow(true);
}

PropertyList CEditField::GetDefaultLook() const { return look::kEditField; }

void CEditField::ApplyProperties(PropertyList list) {
  CTextControl::ApplyProperties(list);
  ReadFieldLayout(list);
  if (list.Find(property::kCommitOnChange)) commits_on_change_ = true;
  Arrange();
  UpdateStateColours();
}

void CEditField::SetValueKind(ValueKind kind) {
  CControl::SetValueKind(kind);
  limits_ = EditLimits::Of(GetValue(), kind);
}

void CEditField::SetDisplayValue(DisplayValue value) {
  CControl::SetDisplayValue(std::move(value));
  if (!GetDisplayValue()) {
    buffer_.SetCapacity(0);
    return UpdateStateColours();
  }
  committed_ = EditableText(GetDisplayValue(), GetValueKind(), limits_.format);
  // Whatever was typed gives way to the value, and the next key starts from it.
  edited_ = false;
  // A stored number beyond its limits is kept whole: cut short, it would pass for another.
  const bool keep_whole = IsNumber() && limits_.maximum > 0;
  buffer_.SetCapacity(std::max(limits_.maximum, keep_whole ? CommittedText().size() : 0));
  RestoreText();
  FitToText();
}

const NumberRange* CEditField::GetRange() const {
  return IsNumber() ? std::get_if<NumberRange>(&GetValue()) : nullptr;
}

void CEditField::UpdateStateColours() {
  const Look look = GetLook();
  const bool both = look == Look::kHoverFocused;
  ShowBackground(both ? Look::kHover : look);
  ShowTextColor(both ? Look::kHover : look, GetTextView());
  // A field that was clicked is both, and must not lose its frame for want of colours.
  const Look frame = both && style().border[look] == kNoColor ? Look::kFocused : look;
  SetFrameColors(style().border[frame], style().fill[frame]);
  KeepEndInSight();
}

void CEditField::Arrange() {
  ArrangeText(ScaleX(theme::kTightGap));
  KeepEndInSight();
}

void CEditField::ShowText() {
  const bool editable = buffer_.capacity() > 0;
  ShowTyped(editable ? buffer_.text() : CommittedText(), IsPassword());
  KeepEndInSight();
}

void CEditField::KeepEndInSight() {
  CTextView& text = GetTextView();
  const bool typing = IsFocused() && IsEnabled() && buffer_.capacity() > 0;
  const TextBox& box = text.GetTextBox();
  const int spare = text.GetView().GetWidth() - kCaretRoom - box.GetUnwrappedWidth();
  text.SetCaret(typing ? std::optional(box.GetDisplayedText().size()) : std::nullopt);
  text.SetXOffset(typing ? std::min(spare, 0) : 0);
  // A text that is too long for the view must still be one whole line.
  text.SetRightReserve(std::min(spare, 0));
}

void CEditField::RestoreText() {
  buffer_.Assign(CommittedText());
  ShowText();
}

void CEditField::SetNumber(uint64_t number) {
  const std::u16string text = ValueToText(number, GetValueKind(), limits_.format).value_or(u"");
  if (text.size() > buffer_.capacity()) return;
  committed_ = text;
  RestoreText();
}

bool CEditField::OnKeyAction(KeyAction action) {
  if (!IsEnabled()) return action == KeyAction::kEnter || CControl::OnKeyAction(action);
  const Ref hold(this);
  switch (action) {
    case KeyAction::kEnter:
      Enter();
      return true;
    case KeyAction::kPlus:
    case KeyAction::kMinus:
      return OnStepKey(action);
    case KeyAction::kBackspace:
      return EraseLast();
    case KeyAction::kSpace:
      return TypeSpace();
    default:
      return CControl::OnKeyAction(action) || TypeKey(action);
  }
}

// Where it commits on change, and in a number that fills its field, which could take no digit
// else: a one-digit field is always full.
bool CEditField::StartsOver(char16_t character) const {
  if (edited_ || buffer_.capacity() == 0) return false;
  return commits_on_change_ || (IsNumber() && buffer_.full() && AsDigit(character, limits_.format));
}

bool CEditField::TypeKey(KeyAction action) {
  char16_t character = GetKeyChar();
  if (GetKeyScanCode() != 0 || IsControlCharacter(character)) return false;
  const bool starts_over = StartsOver(character);
  if (buffer_.full() && !starts_over) return false;

  Report({CallbackCode::kEditing});
  if (IsPassword()) {
    character = Report({.code = CodeOf(action), .character = character}).character;
    if (character == 0 || character == kRefusedCharacter) return false;
  }
  if (starts_over) buffer_.Clear();
  edited_ = true;
  const std::optional<char16_t> typed = IsNumber() ? AsDigit(character, limits_.format) : character;
  if (typed) buffer_.Append(*typed);
  ShowText();
  return true;
}

bool CEditField::TypeSpace() {
  if (GetValueKind() != ValueKind::kString || buffer_.full()) return false;
  Report({CallbackCode::kEditing});
  buffer_.Append(u' ');
  edited_ = true;
  ShowText();
  return true;
}

bool CEditField::EraseLast() {
  if (buffer_.length() == 0) return false;
  if (!edited_) Report({CallbackCode::kEditing});
  buffer_.Erase(buffer_.length() - 1);
  edited_ = true;
  ShowText();
  if (IsPassword()) Report({.code = CallbackCode::kBackspace, .character = GetKeyChar()});
  return true;
}

bool CEditField::OnStepKey(KeyAction action) {
  if (IsPassword()) return TypeKey(action);
  const bool up = action == KeyAction::kPlus;
  if (IsNumber()) {
    StepNumber(up);
  } else if (commits_on_change_) {
    Host().SetEditInputFlags(up ? EditInputFlags::kPlus : EditInputFlags::kMinus);
    Enter();
    Host().SetEditInputFlags(EditInputFlags::kNone);
  } else {
    TypeKey(KeyAction::kLetter);
  }
  return false;
}

void CEditField::StepNumber(bool up) {
  if (buffer_.capacity() == 0) return;
  Report({CallbackCode::kEditing});
  const ValueKind kind = GetValueKind();
  const NumberRange* range = GetRange();
  // What is shown, which may have been typed a moment ago.
  const auto number = TextToValue(buffer_.text(), kind, limits_.format).number();
  if (range == nullptr || !number) return;

  const uint64_t low = Ordered(up ? *number : range->minimum, kind);
  const uint64_t high = Ordered(up ? range->maximum : *number, kind);
  const uint64_t step = low <= high && high - low >= range->step ? range->step : 0;
  SetNumber(up ? *number + step : *number - step);
  if (commits_on_change_) Enter();
}

void CEditField::Enter() {
  // First, for whatever follows may move the focus, and that would enter an edited field again.
  edited_ = false;
  bool taken = true;
  if (buffer_.capacity() > 0) {
    if (IsPassword()) {
      EnterPassword();
    } else if (IsNumber()) {
      taken = EnterNumber();
    } else {
      EnterString();
    }
  }
  // A number out of range is typed again, on the keyboard that the warning only hid.
  if (taken) Host().CloseEmbeddedWindow();
}

void CEditField::EnterIfEdited() {
  if (commits_on_change_ && edited_ && IsEnabled()) Enter();
}

void CEditField::EnterPassword() {
  // Taken now: losing the focus puts the old text back into an empty field.
  const DisplayValue typed = buffer_.text();
  for (Ref view(GetView().GetParent()); view; view = view->GetParent()) {
    if (view->ForwardKeyAction(KeyAction::kDown)) break;
  }
  if (GetRecord() != nullptr && Host().TakesPasswordText(*GetRecord())) {
    committed_ = typed;
    RestoreText();
    Report({CallbackCode::kActivated, typed});
  }
}

void CEditField::EnterString() {
  if (buffer_.length() < limits_.minimum || buffer_.length() > limits_.maximum) {
    return RestoreText();
  }
  committed_ = buffer_.text();
  Report({CallbackCode::kActivated, committed_});
}

bool CEditField::EnterNumber() {
  const std::optional<uint64_t> number = ReadValidNumber();
  if (!number) {
    RestoreText();
    Host().WarnOfInvalidRange(GetRecord());
    return false;
  }
  const NumberRange& range = *GetRange();
  const uint64_t off_grid = range.step != 0 ? (*number - range.minimum) % range.step : 0;
  if (off_grid != 0) SetNumber(*number - off_grid);
  Commit();
  return true;
}

std::optional<uint64_t> CEditField::ReadValidNumber() const {
  const ValueKind kind = GetValueKind();
  const NumberRange* range = GetRange();
  const auto number = TextToValue(buffer_.text(), kind, limits_.format).number();
  if (range == nullptr || !number || buffer_.length() < limits_.minimum) return std::nullopt;

  // Too many digits must not wrap around to the other sign.
  const bool decimal = IsSignedKind(kind) && limits_.format == NumberDisplayFormat::kSignedDecimal;
  const bool negative = static_cast<int64_t>(*number) < 0;
  if (decimal && *number != 0 && negative != buffer_.text().starts_with(u'-')) return std::nullopt;

  const uint64_t place = Ordered(*number, kind);
  const bool within =
      place >= Ordered(range->minimum, kind) && place <= Ordered(range->maximum, kind);
  return within ? number : std::nullopt;
}

void CEditField::Commit() {
  DisplayValue value = TextToValue(buffer_.text(), GetValueKind(), limits_.format);
  if (!value || !HasCallback() || !GetView().GetSelectable()) return;
  committed_ = buffer_.text();
  Report({CallbackCode::kActivated, std::move(value)});
}

EmbeddedInputMode CEditField::GetInputMode() const {
  if (IsTextKind(GetValueKind())) return EmbeddedInputMode::kText;
  switch (limits_.format) {
    case NumberDisplayFormat::kSignedDecimal:
    case NumberDisplayFormat::kUnsignedDecimal:
      return EmbeddedInputMode::kDecimal;
    case NumberDisplayFormat::kHexadecimal:
      return EmbeddedInputMode::kHexadecimal;
  }
  return EmbeddedInputMode::kUnchanged;
}

void CEditField::OnClick(const PointerEvent& /*event*/) {
  if (!IsEnabled()) return;
  Host().ShowEmbeddedWindow(GetInputMode());
  UpdateStateColours();
}

void CEditField::OnClickOutside(const PointerEvent& /*event*/) {
  if (!IsEnabled()) return;
  if (!Host().IsEmbeddedWindowPressed()) Host().CloseEmbeddedWindow();
  EnterIfEdited();
  UpdateStateColours();
}

void CEditField::OnBlur() {
  CResponsiveControl::OnBlur();
  if (buffer_.length() == 0) RestoreText();
  EnterIfEdited();
  Host().CloseEmbeddedWindow();
}

}  // namespace orvo
