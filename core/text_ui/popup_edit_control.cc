#include "core/text_ui/popup_edit_control.h"

#include "core/hooks/hooks.h"
#include "core/input/key_reader.h"
#include "core/strings/characters.h"
#include "core/strings/text_tools.h"
#include "core/text_screen/text_layout.h"
#include "core/text_ui/text_fitting.h"

namespace orvo {
namespace {

constexpr char16_t kMaskCharacter = u'*';
constexpr size_t kPadding = 4;
constexpr size_t kScreenMargin = 10;

}  // namespace

EFI_STATUS PopupEditControl::Open(std::u16string_view title, size_t max_length) {
  if (const EFI_STATUS status = PopupControl::Open(TextBandMode::kNone); Failed(status)) {
    return status;
  }
  title_ = StripColorCodes(title);
  SetMaxLength(max_length);

  const size_t wanted = std::max(TextCells(title_), max_length_) + kPadding;
  const size_t widest = std::max(LessBy(ScreenGeometry().columns, kScreenMargin), kPadding);
  const size_t width = std::min(wanted, widest);
  title_rows_ = (wanted + width - 1) / width;
  const size_t text_rows = max_length_ / width + 1;
  SetDimensions(width, title_rows_ + text_rows + 1);
  return EFI_SUCCESS;
}

void PopupEditControl::SetText(std::u16string_view text) {
  text_ = EntryText(text.substr(0, max_length_));
}

void PopupEditControl::SetMaxLength(size_t max_length) {
  max_length_ = std::min(max_length, kLongestText);
  SetText(text());
}

std::u16string PopupEditControl::ShownText() const {
  return masked_ ? std::u16string(text_.size(), kMaskCharacter) : std::u16string(text());
}

void PopupEditControl::PopupTitleDraw(std::u16string_view text, size_t row) const {
  WriteTextBlock({area_.column + 2, row, LessBy(area_.width, 3), title_rows_}, text,
                 kKeepAttribute);
}

void PopupEditControl::DrawContent() {
  const std::vector<std::u16string> lines = WrapTextToWidth(ShownText(), LessBy(area_.width, 2));
  // Of more lines than rows, those where the typing goes on.
  const size_t first = LessBy(lines.size(), LessBy(area_.height, title_rows_ + 1));
  for (size_t i = first; i < lines.size(); ++i) {
    WriteTextAt(area_.column + 1, area_.row + title_rows_ + i - first, lines[i], attribute());
  }
}

EFI_STATUS PopupEditControl::HandleAction(ActionData& action) {
  if (action.key() == nullptr && action.click() == nullptr) return EFI_UNSUPPORTED;
  KeyAction meaning = action.Meaning();
  if (action.click() != nullptr && !IsNearBox(*action.click()) &&
      (meaning == KeyAction::kClick || meaning == KeyAction::kEnter)) {
    meaning = KeyAction::kEscape;
  }

  switch (meaning) {
    case KeyAction::kLeft:
    case KeyAction::kRight:
    case KeyAction::kUp:
    case KeyAction::kDown:
    case KeyAction::kTab:
      break;
    case KeyAction::kEnter:
      EndEdit(EnteredText{text()});
      break;
    case KeyAction::kEscape:
      if (editing_) text_ = undo_;
      EndEdit(Cancelled{});
      break;
    case KeyAction::kBackspace:
      if (text_.empty()) break;
      BeginChange();
      text_.RemoveLast();
      break;
    default:
      if (action.key() != nullptr) Type(*action.key());
  }
  return EFI_SUCCESS;
}

void PopupEditControl::BeginChange() {
  if (!std::exchange(editing_, true)) undo_ = text_;
}

void PopupEditControl::EndEdit(const CallbackData& result) {
  editing_ = false;
  undo_.Clear();
  Report(result);
}

void PopupEditControl::Type(const KeyData& key) {
  const bool is_character = key.character != 0 && key.character != u'\r';
  if (!is_character && IsSilentKey(key)) return;
  if (!is_character || (masked_ && !IsPrintable(key.character)) || text_.size() >= max_length_) {
    CallHook(HOOK_KEY_REJECTED);
    return;
  }
  BeginChange();
  text_.Append(key.character);
}

}  // namespace orvo
