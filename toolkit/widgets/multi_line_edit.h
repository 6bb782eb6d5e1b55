// A box for a text of up to nine lines, with a caret that the arrows and clicks move. It keeps
// every key but Tab, and reports nothing: the text is its display value once it has lost the focus.
#pragma once

#include "toolkit/widgets/edit_buffer.h"
#include "toolkit/widgets/text_control.h"

namespace orvo {

// The caret on the line above for kUp, or below for kDown, where there is such a line.
size_t MoveCaretLine(const TextBox& box, KeyAction direction, size_t caret);

class CMultiLineEdit final : public CTextControl {
 public:
  static constexpr size_t kMaxLines = 9;

  explicit CMultiLineEdit(CViewNode& parent);

  std::u16string_view GetText() const { return buffer_.text(); }
  size_t GetCaret() const { return caret_; }

  void ApplyProperties(PropertyList list) override;
  void SetValueKind(ValueKind kind) override;
  void SetDisplayValue(DisplayValue value) override;
  void UpdateStateColours() override;
  bool OnKeyAction(KeyAction action) override;
  void OnClick(const PointerEvent& event) override;
  void OnClickOutside(const PointerEvent& event) override;
  void OnBlur() override;

 private:
  PropertyList GetDefaultLook() const override;
  void Show(std::u16string_view text);
  void ShowCaret();
  void MoveCaret(size_t index);
  void EraseBeforeCaret();
  bool TypeKey();

  EditLimits limits_;
  EditBuffer buffer_;
  size_t caret_ = 0;
  bool edited_ = false;
};

}  // namespace orvo
