#include "forms/text_setup/controls/option_list_control.h"

#include "core/strings/hii_strings.h"
#include "core/text_ui/text_fitting.h"
#include "forms/callbacks/control_callbacks.h"
#include "forms/model/opcodes.h"
#include "forms/questions/accessors.h"
#include "forms/questions/values.h"

namespace orvo {
namespace {

constexpr size_t kBrackets = 2;

}  // namespace

size_t OptionListControl::EntryWidth() const {
  if (IsOrderVariable(record_.variable)) return sizeof(uint16_t);
  return std::clamp<size_t>(IfrTypeWidth(OrderedListEntryType(record_)), 1, sizeof(uint64_t));
}

// The options that the stored list does not name come last.
QuestionOptions OptionListControl::EntriesInOrder() const {
  QuestionOptions entries = GetQuestionOptions(record_);
  std::vector<uint8_t> stored(QuestionWidth(record_));
  ReadControlValue(record_, stored);

  auto rest = entries.options.begin();
  for (size_t at = 0, width = EntryWidth(); at < stored.size(); at += width) {
    const uint64_t value = NumberIn(Clip(ByteView(stored), at, width));
    const auto found =
        std::ranges::find(rest, entries.options.end(), value, &QuestionOption::value);
    if (found != entries.options.end()) std::rotate(rest++, found, found + 1);
  }
  return entries;
}

// Drawing

std::optional<size_t> OptionListControl::GetControlHeight(const FrameLayoutEntry*) {
  return std::max(RowsOf(Prompt(), PromptArea()), GetQuestionOptions(record_).options.size());
}

void OptionListControl::DrawRow() {
  DrawText(PromptArea(), Prompt(), PromptAttribute(focused_));
  const auto [strings, entries] = EntriesInOrder();
  const TextArea values = ValueArea();
  for (size_t i = 0; i < std::min(entries.size(), values.height); ++i) {
    const std::u16string name =
        Abbreviate(TextOf(strings, entries[i].text), LessBy(values.width, kBrackets));
    DrawText({values.column, values.row + i, values.width, 1}, u'[' + name + u']',
             ValueAttribute(focused_));
  }
}

// Input

EFI_STATUS OptionListControl::HandleInput(const ActionData& action) {
  if (!list_) {
    if (action.Meaning() != KeyAction::kEnter) return EFI_UNSUPPORTED;
    dragging_ = false;
    OpenList(EntriesInOrder(), 0);
    return EFI_SUCCESS;
  }
  const KeyAction meaning = action.click() != nullptr ? FollowDrag(action) : action.Meaning();
  if (meaning == KeyAction::kPlus || meaning == KeyAction::kMinus) {
    MoveSelection(meaning == KeyAction::kPlus);
    return EFI_SUCCESS;
  }
  return PassToList(action) ? CommitOrder() : EFI_SUCCESS;
}

KeyAction OptionListControl::FollowDrag(const ActionData& action) {
  const PointerRecord& click = *action.click();
  if (!list_->area().Contains(click.column, click.row)) return KeyAction::kNone;
  const size_t selected_row = list_->SelectionScreenRow();
  dragging_ = action.Meaning() == KeyAction::kPress && (dragging_ || click.row == selected_row);
  if (!dragging_ || click.row == selected_row) return KeyAction::kNone;
  return click.row < selected_row ? KeyAction::kPlus : KeyAction::kMinus;
}

void OptionListControl::MoveSelection(bool up) {
  const size_t place = list_->selection();
  const size_t other = up ? place - 1 : place + 1;
  if (other >= listed_.options.size()) return;
  std::swap(listed_.options[place], listed_.options[other]);
  OpenList(listed_, other);
}

EFI_STATUS OptionListControl::CommitOrder() {
  const size_t width = EntryWidth();
  std::vector<uint8_t> order(QuestionWidth(record_));
  size_t at = 0;
  for (const QuestionOption& entry : listed_.options) {
    at += CopyBytes(Clip(MutableBytes(order), at, width), BytesOf(entry.value));
  }
  if (!IsOrderVariable(record_.variable)) return Commit(order);

  // The engine's orders take the answer for one place at a time.
  SaveValueBeforeCallback(&record_);
  for (size_t place = 0; place < at; place += width) {
    Report(WriteValue{record_.variable, QuestionVarOffset(record_) + place,
                      Clip(ByteView(order), place, width)});
  }
  return DriverAccepts() ? EFI_SUCCESS : EFI_ABORTED;
}

}  // namespace orvo
