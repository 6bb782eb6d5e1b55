#include "forms/text_setup/controls/form_control.h"

#include "core/dialogs/message_boxes.h"
#include "core/text_screen/text_layout.h"
#include "core/text_ui/text_fitting.h"
#include "core/variables/variable_cache.h"
#include "forms/callbacks/control_callbacks.h"
#include "forms/conditions/conditions.h"
#include "forms/questions/accessors.h"
#include "forms/questions/values.h"

namespace orvo {

Presence PresenceOf(const ControlRecord& record) {
  switch (EvaluateControlCondition(record)) {
    case ConditionState::kShown:
      // A variable that could not be read is not written, so its questions cannot change.
      if (record.value_width != 0 && IsUnreadVariable(record.variable)) return Presence::kGrayedOut;
      return Presence::kShown;
    case ConditionState::kGrayedOut:
      return Presence::kGrayedOut;
    default:
      return Presence::kHidden;
  }
}

void ShowInvalidInputRange() {
  ShowConfirmationBox({Text::kError, Text::kInvalidInputRange}, BoxType::kOk);
}

EFI_STATUS FormControl::Initialize(const ControlRecord& record) {
  colors_ = HookGetColors();
  return SetupControl::Initialize(record);
}

void FormControl::Adopt(const ControlRecord& record) {
  colors_ = HookGetColors();
  record_ = record;
}

// Input

EFI_STATUS FormControl::HandleAction(ActionData& action) {
  if (action.ticks() != nullptr) {
    return !editing_ && CountDownToRefresh() ? Refresh() : EFI_UNSUPPORTED;
  }
  if (!action.pending() || !focused_ || record_.flags.read_only) return EFI_UNSUPPORTED;
  if (action.click() != nullptr && !IsHitBy(*action.click())) return EFI_UNSUPPORTED;
  return HandleInput(action);
}

bool FormControl::IsHitBy(const PointerRecord& click) const {
  return area_.Contains(click.column, click.row);
}

EFI_STATUS FormControl::SetFocusIfEnabled(bool focus) {
  if (focus && CurrentPresence() != Presence::kShown) return EFI_UNSUPPORTED;
  if (!focus) CancelEdit();
  focused_ = focus;
  return EFI_SUCCESS;
}

EFI_STATUS FormControl::Commit(ByteView value) {
  SaveValueBeforeCallback(&record_);
  Report(WriteValue{record_.variable, QuestionVarOffset(record_), value});
  return DriverAccepts() ? EFI_SUCCESS : EFI_ABORTED;
}

EFI_STATUS FormControl::CommitNumber(uint64_t number) {
  return Commit(Clip(BytesOf(number), 0, QuestionWidth(record_)));
}

bool FormControl::DriverAccepts() {
  if (!record_.flags.interactive) return true;
  const EFI_STATUS status = ControlCallback(record_, EFI_BROWSER_ACTION_CHANGING);
  // Some drivers draw pop-ups of their own.
  ForgetConsoleMirror();
  return status == EFI_SUCCESS || status == EFI_UNSUPPORTED || status == EFI_NOT_FOUND;
}

// Drawing

EFI_STATUS FormControl::Draw() {
  const Presence presence = CurrentPresence();
  if (presence == Presence::kHidden) return EFI_UNSUPPORTED;
  gray_ = presence == Presence::kGrayedOut;
  DrawRow();
  MarkRowsDirty();
  return EFI_SUCCESS;
}

std::u16string FormControl::Prompt() const { return TextOf(record_.hii_handle, record_.prompt); }

TextArea FormControl::PromptArea() const {
  const size_t width = LessBy(CurrentFrameLayout().value_column, area_.column);
  return {area_.column, area_.row, width, area_.height};
}

TextArea FormControl::ValueArea() const {
  const size_t offset = CurrentFrameLayout().value_column;
  return {area_.column + offset, area_.row, LessBy(area_.width, offset), area_.height};
}

uint8_t FormControl::PromptAttribute(bool focus) const {
  if (gray_) return GrayAttribute();
  return colors_.background |
         (focus ? colors_.focused_prompt_foreground : colors_.prompt_foreground);
}

uint8_t FormControl::ValueAttribute(bool focus) const {
  if (gray_) return GrayAttribute();
  return focus ? colors_.focused_value_background | colors_.focused_value_foreground
               : colors_.background | colors_.value_foreground;
}

void FormControl::DrawText(TextArea area, std::u16string_view text, uint8_t attribute) const {
  FillTextArea(area, colors_.background | colors_.prompt_foreground);
  if (area.height == 1 && RowsOf(text, area) > 1) {
    WriteTextAt(area.column, area.row, Abbreviate(TakeLine(text).text, area.width), attribute);
  } else {
    WriteTextBlock(area, text, attribute);
  }
}

size_t FormControl::RowsOf(std::u16string_view text, TextArea area) {
  return std::max<size_t>(WrapTextToWidth(text, area.width).size(), 1);
}

// Rows with a value

std::optional<size_t> ValueControl::GetControlHeight(const FrameLayoutEntry*) {
  return std::max(RowsOf(Prompt(), PromptArea()), RowsOf(ValueText(), ValueArea()));
}

void ValueControl::DrawRow() {
  DrawText(PromptArea(), Prompt(), PromptAttribute(focused_));
  DrawText(ValueArea(), ValueText(), ValueAttribute(focused_));
}

EFI_STATUS ValueControl::Refresh() { return RefreshControlValue(record_); }

}  // namespace orvo
