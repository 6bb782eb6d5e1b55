// Text entry in a pop-up, masked for a password. What was typed is wiped with the control.
#pragma once

#include "core/text_ui/popup_control.h"
#include "platform/uefi/secret.h"

namespace orvo {

// Reports EnteredText on Enter, and Cancelled on ESC, which also undoes the changes.
class PopupEditControl : public PopupControl {
 public:
  static constexpr size_t kLongestText = UINT8_MAX;

  EFI_STATUS Open(std::u16string_view title, size_t max_length);

  // Cut to the maximum length.
  void SetText(std::u16string_view text);
  void SetMaskMode(bool masked) { masked_ = masked; }

  EFI_STATUS HandleAction(ActionData& action) override;

  std::u16string_view text() const { return text_.view(); }

 protected:
  void DrawContent() override;
  void PopupTitleDraw(std::u16string_view text, size_t row) const override;

  const char16_t* c_str() const { return text_.c_str(); }

  void SetMaxLength(size_t max_length);
  size_t max_length() const { return max_length_; }

  // The text, or a '*' for each of its characters.
  std::u16string ShownText() const;

 private:
  using EntryText = Secret<char16_t, kLongestText>;

  void BeginChange();
  void EndEdit(const CallbackData& result);
  void Type(const KeyData& key);

  EntryText text_;
  EntryText undo_;
  size_t max_length_ = kLongestText;
  size_t title_rows_ = 1;
  bool masked_ = false;
};

}  // namespace orvo
