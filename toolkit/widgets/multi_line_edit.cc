#include "toolkit/widgets/multi_line_edit.h"

#include "toolkit/render/screen.h"
#include "toolkit/values/value_text.h"
#include "toolkit/widgets/default_looks.h"

namespace orvo {
namespace {

constexpr int kLineGap = 26;

size_t CaretAt(const TextBox& box, Point point) {
  const std::span<const TextLine> lines = box.lines();
  for (size_t line = 0; line < lines.size(); ++line) {
    const Point pen = lines[line].pen;
    if (point.y <= pen.y + ScaleY(kLineGap) / 2) return box.NearestCharIndex(line, point.x - pen.x);
  }
  return box.GetDisplayedText().size();
}

}  // namespace

size_t MoveCaretLine(const TextBox& box, KeyAction direction, size_t caret) {
  if (box.lines().empty()) return caret;
  const size_t line = box.LineOf(caret);
  const bool up = direction == KeyAction::kUp && line > 0;
  const bool down = direction == KeyAction::kDown && line + 1 < box.lines().size();
  if (!up && !down) return caret;
  return box.CharIndexAtX(direction, up ? line - 1 : line + 1, box.WidthTo(line, caret));
}

CMultiLineEdit::CMultiLineEdit(CViewNode& parent) : CTextControl(parent) {
  GetTextView().SetLineSpacing(1, static_cast<float>(ScaleY(kLineGap)));
}

PropertyList CMultiLineEdit::GetDefaultLook() const { return look::kMultiLineEdit; }

void CMultiLineEdit::ApplyProperties(PropertyList list) {
  CTextControl::ApplyProperties(list);
  ReadFieldLayout(list);
  // As much is kept free on the right as on the left.
  GetTextView().SetRightReserve(GetView().GetHMargin() + GetTextView().GetView().GetX());
  Arrange();
  UpdateStateColours();
}

void CMultiLineEdit::SetValueKind(ValueKind kind) {
  CControl::SetValueKind(kind);
  limits_ = EditLimits::Of(GetValue(), kind);
}

void CMultiLineEdit::SetDisplayValue(DisplayValue value) {
  CControl::SetDisplayValue(std::move(value));
  buffer_.SetCapacity(GetDisplayValue() ? limits_.maximum : 0);
  edited_ = false;
  if (GetDisplayValue()) {
    const DisplayValue editable = EditableText(GetDisplayValue(), GetValueKind(), limits_.format);
    const std::u16string_view text = editable.text().value_or(u"");
    buffer_.Assign(text);
    Show(buffer_.capacity() > 0 ? buffer_.text() : text);
    FitToText();
  }
  MoveCaret(caret_);
}

void CMultiLineEdit::UpdateStateColours() {
  Look look = IsFocused() ? Look::kFocused : Look::kNormal;
  if (!IsEnabled()) look = Look::kDisabled;
  ShowBackground(look);
  ShowTextColor(look, GetTextView());
  ShowFrameColors(look);
  ShowCaret();
}

void CMultiLineEdit::Show(std::u16string_view text) {
  ShowTyped(text, GetValueKind() == ValueKind::kPassword);
}

void CMultiLineEdit::ShowCaret() {
  GetTextView().SetCaret(IsFocused() && IsEnabled() ? std::optional(caret_) : std::nullopt);
}

void CMultiLineEdit::MoveCaret(size_t index) {
  caret_ = std::min(index, buffer_.length());
  ShowCaret();
}

bool CMultiLineEdit::OnKeyAction(KeyAction action) {
  if (!IsEnabled()) return CControl::OnKeyAction(action);
  switch (action) {
    case KeyAction::kTab:
      return false;
    case KeyAction::kLeft:
      MoveCaret(caret_ > 0 ? caret_ - 1 : 0);
      return true;
    case KeyAction::kRight:
      MoveCaret(caret_ + 1);
      return true;
    case KeyAction::kUp:
    case KeyAction::kDown:
      MoveCaret(MoveCaretLine(GetTextView().GetTextBox(), action, caret_));
      return true;
    case KeyAction::kBackspace:
      EraseBeforeCaret();
      return true;
    default:
      return TypeKey();
  }
}

void CMultiLineEdit::EraseBeforeCaret() {
  if (caret_ == 0) return;
  buffer_.Erase(caret_ - 1);
  edited_ = true;
  Show(buffer_.text());
  MoveCaret(caret_ - 1);
}

bool CMultiLineEdit::TypeKey() {
  if (GetKeyScanCode() != 0 || buffer_.full()) return true;
  const char16_t character = GetKeyChar() == u'\r' ? u'\n' : GetKeyChar();
  if (character != u'\n' && IsControlCharacter(character)) return false;

  buffer_.Insert(caret_, character);
  Show(buffer_.text());
  if (GetTextView().GetTextBox().lines().size() > kMaxLines) {
    buffer_.Erase(caret_);
    Show(buffer_.text());
    Host().WarnOfTooManyLines();
    return true;
  }
  edited_ = true;
  MoveCaret(caret_ + 1);
  return true;
}

void CMultiLineEdit::OnClick(const PointerEvent& event) {
  if (!IsEnabled()) return;
  CTextView& text = GetTextView();
  MoveCaret(CaretAt(text.GetTextBox(), event.screen - text.GetView().GetBounds().origin()));
  Host().ShowEmbeddedWindow(EmbeddedInputMode::kText);
}

void CMultiLineEdit::OnClickOutside(const PointerEvent& /*event*/) {
  if (IsEnabled() && !Host().IsEmbeddedWindowPressed()) Host().CloseEmbeddedWindow();
}

void CMultiLineEdit::OnBlur() {
  // Before the containers hear of it, for they may read the value.
  if (std::exchange(edited_, false)) {
    DisplayValue value = TextToValue(buffer_.text(), GetValueKind(), limits_.format);
    if (value) CControl::SetDisplayValue(std::move(value));
  }
  CResponsiveControl::OnBlur();
  Host().CloseEmbeddedWindow();
}

}  // namespace orvo
