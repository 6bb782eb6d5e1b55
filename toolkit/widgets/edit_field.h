// The one-line input for a number, a string or a password. Typing adds to the end of the text and
// is announced by kEditing; Enter checks it against the value's description and reports kActivated
// with the new value. Plus and Minus step a number.
//
// A password is shown masked and reported key by key, under each key's action.
//
// With kCommitOnChange the first key replaces the text, and a step or leaving the field is an
// Enter. The first digit typed into a number that fills its field replaces it too.
#pragma once

#include "toolkit/widgets/edit_buffer.h"
#include "toolkit/widgets/text_control.h"

namespace orvo {

class CEditField final : public CTextControl {
 public:
  static constexpr ClassId kClassId{"CEditField"};

  explicit CEditField(CViewNode& parent);

  // What has been typed, unmasked.
  std::u16string_view GetText() const { return buffer_.text(); }
  bool IsEdited() const { return edited_; }
  // Reports the text as a value of the field's kind, without checking it.
  void Commit();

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
  void Arrange() override;

  bool IsPassword() const { return GetValueKind() == ValueKind::kPassword; }
  bool IsNumber() const { return IsNumberKind(GetValueKind()); }
  std::u16string_view CommittedText() const { return committed_.text().value_or(u""); }
  // Null unless the field is a number's.
  const NumberRange* GetRange() const;
  EmbeddedInputMode GetInputMode() const;

  void ShowText();
  void KeepEndInSight();
  void RestoreText();
  void SetNumber(uint64_t number);

  // Whether the key replaces the whole text.
  bool StartsOver(char16_t character) const;
  bool TypeKey(KeyAction action);
  bool TypeSpace();
  bool EraseLast();
  bool OnStepKey(KeyAction action);
  void StepNumber(bool up);

  void Enter();
  void EnterIfEdited();
  void EnterPassword();
  void EnterString();
  // False when the number is refused.
  bool EnterNumber();
  std::optional<uint64_t> ReadValidNumber() const;

  EditLimits limits_;
  DisplayValue committed_;
  EditBuffer buffer_;
  bool commits_on_change_ = false;
  bool edited_ = false;
};

}  // namespace orvo
