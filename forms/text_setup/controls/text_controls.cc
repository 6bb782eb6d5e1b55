#include "forms/text_setup/controls/text_controls.h"

#include "core/strings/hii_strings.h"

namespace orvo {

void TextControl::SetTexts(std::optional<std::u16string> prompt,
                           std::optional<std::u16string> second) {
  if (prompt) first_ = std::move(prompt);
  if (second) second_ = std::move(second);
}

std::u16string TextControl::FirstText() const { return first_ ? *first_ : Prompt(); }

std::u16string TextControl::SecondText() const {
  if (second_) return *second_;
  const EFI_STRING_ID id = record_.question.As<EFI_IFR_TEXT>().TextTwo;
  return id != 0 ? TextOf(record_.hii_handle, id) : u"";
}

// A prompt that stands alone has the whole row.
TextArea TextControl::FirstArea() const { return SecondText().empty() ? area_ : PromptArea(); }

std::optional<size_t> TextControl::GetControlHeight(const FrameLayoutEntry*) {
  return std::max(RowsOf(FirstText(), FirstArea()), RowsOf(SecondText(), ValueArea()));
}

void TextControl::DrawRow() {
  DrawText(ValueArea(), SecondText(), GrayAttribute());
  DrawText(FirstArea(), FirstText(), GrayAttribute());
}

}  // namespace orvo
