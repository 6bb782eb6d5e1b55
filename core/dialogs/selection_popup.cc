#include "core/dialogs/selection_popup.h"

#include <memory>

#include "core/seams/forms_engine.h"
#include "core/strings/characters.h"
#include "core/strings/glyphs.h"
#include "core/strings/hii_strings.h"
#include "core/text_ui/popup_edit_control.h"
#include "core/text_ui/text_fitting.h"

namespace orvo {
namespace {

// Between a prompt and its field, and left of the widest prompt's field beyond the prompt itself.
constexpr size_t kPromptGap = 2;
constexpr size_t kFieldIndent = 6;

// What the box adds to its widest prompt and field, or to a title that is wider still.
constexpr size_t kFieldsPadding = 12;
constexpr size_t kTitlePadding = 8;
// The brackets around a field.
constexpr size_t kBracketCells = 2;

constexpr size_t kFrameCells = 2;

// A prompt and its text in brackets. Its position is that of the opening bracket.
class PopupField : public PopupEditControl {
 public:
  PopupField(EFI_HII_HANDLE strings, const PopupFieldItem& item) : item_(item) {
    title_ = TextOf(strings, item.prompt);
    SetMaxLength(item.max_length);
    SetText({item.value, std::find(item.value, item.value + item.max_length, 0)});
    SetMaskMode(item.masked != 0);
  }

  void DrawPopupField() const;
  bool Accepts(char16_t character, size_t index, FieldValidator validate) const;
  void Store() const { *std::ranges::copy(text(), item_.value).out = 0; }

  size_t prompt_cells() const { return TextCells(title_); }
  size_t cursor_column() const { return area_.column + 1 + TextCells(VisibleText()); }

 private:
  std::u16string VisibleText() const {
    return std::u16string(CutToColumns(ShownText(), max_length()));
  }

  const PopupFieldItem item_;
};

void PopupField::DrawPopupField() const {
  const auto [column, row, width, height] = area_;
  WriteTextAt(LessBy(column, prompt_cells() + kPromptGap), row, title_, attribute());
  WriteTextAt(column, row, u'[' + std::u16string(max_length(), u' ') + u']', attribute());
  const uint8_t colors = focused_ ? kHighlightAttribute : attribute();
  FillTextArea({column + 1, row, max_length(), 1}, colors);
  WriteTextAt(column + 1, row, VisibleText(), colors);
}

bool PopupField::Accepts(char16_t character, size_t index, FieldValidator validate) const {
  switch (item_.input) {
    case FieldInput::kDigits:
      return IsDigit(character);
    case FieldInput::kLetters:
      return IsLetter(character);
    case FieldInput::kLettersAndDigits:
      return IsLetter(character) || IsDigit(character);
    case FieldInput::kValidated:
      return validate == nullptr || validate(index, character, c_str()) != 0;
    default:
      return true;
  }
}

class FieldsPopup : public PopupControl {
 public:
  explicit FieldsPopup(FieldValidator validate) : validate_(validate) {}

  EFI_STATUS Open(EFI_HII_HANDLE strings, EFI_STRING_ID title,
                  std::span<const PopupFieldItem> items);
  EFI_STATUS RunPopupFields();

  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(ActionData& action) override;

 protected:
  void DrawContent() override;

 private:
  void Type(ActionData& action, KeyAction meaning);

  FieldValidator validate_;
  std::vector<std::unique_ptr<PopupField>> fields_;
  size_t field_offset_ = 0;
  size_t current_ = 0;
};

EFI_STATUS FieldsPopup::Open(EFI_HII_HANDLE strings, EFI_STRING_ID title,
                             std::span<const PopupFieldItem> items) {
  if (const EFI_STATUS status = PopupControl::Open(TextBandMode::kBands); Failed(status)) {
    return status;
  }
  const auto [columns, rows] = ScreenGeometry();
  title_ = TextOf(strings, title);
  area_.height = items.size() + kFrameCells;
  if (title_.empty() || area_.height + kFrameCells > rows) return EFI_UNSUPPORTED;

  size_t widest_prompt = 0;
  size_t longest_text = 0;
  for (const PopupFieldItem& item : items) {
    if (item.value == nullptr || item.max_length == 0) return EFI_INVALID_PARAMETER;
    PopupField& field = *fields_.emplace_back(std::make_unique<PopupField>(strings, item));
    field.SetAttributes(foreground_, background_);
    widest_prompt = std::max(widest_prompt, field.prompt_cells());
    longest_text = std::max<size_t>(longest_text, item.max_length);
  }

  area_.width = widest_prompt + longest_text + kFieldsPadding;
  field_offset_ = widest_prompt + kFieldIndent;
  // Under a wider title the prompts and fields are centred.
  if (const size_t title_cells = TextCells(title_); title_cells > area_.width) {
    area_.width = title_cells + kTitlePadding;
    field_offset_ =
        widest_prompt + (area_.width - longest_text - widest_prompt - kBracketCells) / 2;
  }
  return area_.width + kFrameCells <= columns ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS FieldsPopup::RunPopupFields() {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console = *System().ConOut;
  const bool cursor_was_visible = console.Mode->CursorVisible;
  console.EnableCursor(&console, true);
  const bool accepted =
      std::holds_alternative<EnteredText>(RunUntilReported(*this, *BorrowedReader()));
  console.EnableCursor(&console, cursor_was_visible);
  if (!accepted) return EFI_ABORTED;
  for (const auto& field : fields_) field->Store();
  return EFI_SUCCESS;
}

EFI_STATUS FieldsPopup::Draw() {
  const EFI_STATUS status = PopupControl::Draw();
  FlushTextScreen();
  PlaceConsoleCursor(fields_[current_]->cursor_column(), fields_[current_]->area().row);
  return status;
}

void FieldsPopup::DrawContent() {
  for (size_t i = 0; i < fields_.size(); ++i) {
    fields_[i]->SetPosition(area_.column + field_offset_, area_.row + 1 + i);
    fields_[i]->SetFocus(i == current_);
    fields_[i]->DrawPopupField();
  }
}

EFI_STATUS FieldsPopup::HandleAction(ActionData& action) {
  if (action.key() == nullptr) return EFI_UNSUPPORTED;
  const size_t last = fields_.size() - 1;
  switch (const KeyAction meaning = action.Meaning()) {
    case KeyAction::kUp:
      current_ = LessBy(current_, 1);
      break;
    case KeyAction::kEnter:
      if (current_ == last) Report(EnteredText{fields_[last]->text()});
      [[fallthrough]];
    case KeyAction::kDown:
    case KeyAction::kTab:
      current_ = std::min(current_ + 1, last);
      break;
    case KeyAction::kHome:
      current_ = 0;
      break;
    case KeyAction::kEnd:
      current_ = last;
      break;
    case KeyAction::kEscape:
      Report(Cancelled{});
      break;
    default:
      Type(action, meaning);
  }
  return EFI_SUCCESS;
}

void FieldsPopup::Type(ActionData& action, KeyAction meaning) {
  PopupField& field = *fields_[current_];
  const char16_t character = action.key()->character;
  if (character == 0 || meaning == KeyAction::kBackspace ||
      field.Accepts(character, current_, validate_)) {
    field.HandleAction(action);
  }
}

}  // namespace

EFI_STATUS TextSelectionPopup(EFI_HII_HANDLE strings, EFI_STRING_ID title, PopupFieldItem* fields,
                              uint16_t count, FieldValidator validate) {
  if (System().ConOut == nullptr) return EFI_NOT_READY;
  if (strings == nullptr) return EFI_UNSUPPORTED;
  if (fields == nullptr || count == 0) return EFI_INVALID_PARAMETER;

  // The caller's timers keep running while the user types.
  const ScopedTpl tpl(TPL_APPLICATION);
  FieldsPopup popup(validate);
  EFI_STATUS status = popup.Open(strings, title, {fields, count});
  if (!Failed(status)) status = popup.RunPopupFields();
  Forms().RequestTextRedraw();
  return status;
}

}  // namespace orvo
