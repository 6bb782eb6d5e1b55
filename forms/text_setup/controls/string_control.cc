#include "forms/text_setup/controls/string_control.h"

#include "core/text_ui/popup_edit_control.h"
#include "forms/questions/accessors.h"
#include "forms/questions/values.h"
#include "platform/uefi/byte_reader.h"

namespace orvo {

std::u16string StringControl::ValueText() const {
  std::vector<uint8_t> field(QuestionWidth(record_));
  ReadControlValue(record_, field);
  return TextInField<char16_t>(field);
}

// The prompt shows the focus only when there is no text to do so.
void StringControl::DrawRow() {
  const std::u16string text = ValueText();
  const bool blank = text.find_first_not_of(u' ') == text.npos;
  DrawText(PromptArea(), Prompt(), PromptAttribute(focused_ && blank));
  DrawText(ValueArea(), text, ValueAttribute(focused_));
}

EFI_STATUS StringControl::HandleInput(const ActionData& action) {
  if (action.Meaning() != KeyAction::kEnter) return EFI_UNSUPPORTED;
  const std::optional<std::u16string> text = AskForText();
  if (!text) return EFI_SUCCESS;
  if (text->size() < QuestionMinimum(record_)) {
    ShowInvalidInputRange();
    return EFI_ABORTED;
  }
  std::vector<uint8_t> field(QuestionWidth(record_));
  CopyBytes(field, ElementBytes(*text));
  return Commit(field);
}

std::optional<std::u16string> StringControl::AskForText() const {
  PopupEditControl popup;
  if (Failed(popup.Open(Prompt(), QuestionMaximum(record_)))) return std::nullopt;
  popup.SetText(ValueText());
  if (std::holds_alternative<Cancelled>(RunUntilReported(popup, *BorrowedReader()))) {
    return std::nullopt;
  }
  return std::u16string(popup.text());
}

}  // namespace orvo
