#include "forms/text_setup/controls/option_control.h"

#include "core/boot/bbs_questions.h"
#include "core/boot/cached_orders.h"
#include "core/strings/hii_strings.h"
#include "core/strings/shared_strings.h"
#include "forms/questions/accessors.h"
#include "forms/questions/values.h"

namespace orvo {
namespace {

using Options = std::span<const QuestionOption>;

std::optional<size_t> IndexOf(Options options, uint64_t value) {
  const auto found = std::ranges::find(options, value, &QuestionOption::value);
  return found != options.end() ? std::optional<size_t>(found - options.begin()) : std::nullopt;
}

std::optional<size_t> StoredOption(const ControlRecord& record, Options options) {
  uint64_t value = 0;
  ReadControlValue(record, WritableBytesOf(value));
  return IndexOf(options, value);
}

// To write a stand-in for one of these would move or delete a boot option unasked.
bool IsListedByEngine(const ControlRecord& record) {
  return record.options || IsOrderVariable(record.variable);
}

// The stored option, else the default, else the one of the smallest value.
size_t CurrentOption(const ControlRecord& record, Options options) {
  if (const std::optional<size_t> stored = StoredOption(record, options)) return *stored;
  if (IsListedByEngine(record)) return 0;
  if (const size_t width = record.defaults.width(); width != 0) {
    uint64_t value = 0;
    ReadCachedValue(record.variable, QuestionVarOffset(record),
                    Clip(WritableBytesOf(value), 0, width), ValueSource::kDefaults);
    if (const std::optional<size_t> standard = IndexOf(options, value)) return *standard;
  }
  return std::ranges::min_element(options, {}, &QuestionOption::value) - options.begin();
}

std::optional<uint16_t> NeighbourInOrder(const LoadOptionList& list, size_t offset, bool up) {
  const std::vector<uint16_t> order = CachedOrder(list);
  const size_t place = offset / sizeof(uint16_t);
  const size_t other = up ? place - 1 : place + 1;
  const auto is_listed = [&](size_t at) {
    return at < order.size() && order[at] != list.spare_number && !list.IsHidden(order[at]);
  };
  return is_listed(place) && is_listed(other) ? std::optional(order[other]) : std::nullopt;
}

}  // namespace

// Drawing

EFI_STATUS OptionControl::Draw() { return list_ ? list_->Draw() : ValueControl::Draw(); }

std::u16string OptionControl::ValueText() const {
  const auto [strings, options] = GetQuestionOptions(record_);
  if (options.empty()) return u"[]";
  return u'[' + TextOf(strings, options[CurrentOption(record_, options)].text) + u']';
}

// What is shown is what a save would store.
void OptionControl::DrawRow() {
  const std::vector<QuestionOption> options = GetQuestionOptions(record_).options;
  if (!options.empty() && !IsListedByEngine(record_) && !StoredOption(record_, options)) {
    UpdateControlValue(record_, BytesOf(options[CurrentOption(record_, options)].value));
  }
  ValueControl::DrawRow();
}

// Input

bool OptionControl::IsHitBy(const PointerRecord& click) const {
  return list_ || ValueControl::IsHitBy(click);
}

EFI_STATUS OptionControl::HandleInput(const ActionData& action) {
  if (list_) {
    const std::optional<size_t> chosen = PassToList(action);
    if (!chosen || chosen == StoredOption(record_, listed_.options)) return EFI_SUCCESS;
    return CommitNumber(listed_.options[*chosen].value);
  }
  switch (const KeyAction meaning = action.Meaning()) {
    case KeyAction::kEnter: {
      const QuestionOptions offered = GetQuestionOptions(record_);
      OpenList(offered, CurrentOption(record_, offered.options));
      return EFI_SUCCESS;
    }
    case KeyAction::kPlus:
    case KeyAction::kMinus:
      return IsOrderVariable(record_.variable) ? MoveInOrder(meaning == KeyAction::kPlus)
                                               : Step(meaning == KeyAction::kPlus);
    default:
      return EFI_UNSUPPORTED;
  }
}

EFI_STATUS OptionControl::Step(bool forward) {
  const std::vector<QuestionOption> options = GetQuestionOptions(record_).options;
  if (options.empty()) return EFI_SUCCESS;
  const size_t next = CurrentOption(record_, options) + (forward ? 1 : options.size() - 1);
  return CommitNumber(options[next % options.size()].value);
}

// Choosing its neighbour for this place makes the two entries swap.
EFI_STATUS OptionControl::MoveInOrder(bool up) {
  const size_t offset = QuestionVarOffset(record_);
  const std::optional<uint16_t> neighbour =
      record_.variable == var::kLegacyDevOrder
          ? NextBbsPriorityEntry(offset, up ? Neighbour::kAbove : Neighbour::kBelow)
          : NeighbourInOrder(record_.variable == var::kBootOrder ? BootOptions() : DriverOptions(),
                             offset, up);
  return neighbour ? CommitNumber(*neighbour) : EFI_SUCCESS;
}

// The list

void OptionControl::OpenList(QuestionOptions options, size_t selection) {
  listed_ = std::move(options);
  // A check box has its options in our package and its prompt in another.
  const EFI_STRING_ID title = listed_.strings == record_.hii_handle
                                  ? record_.prompt
                                  : SharedStringId(listed_.strings, Prompt());
  if (!list_) list_ = std::make_unique<PopupSelectControl>();
  editing_ = true;
  if (listed_.options.empty() ||
      Failed(list_->SetOptions(listed_.strings, title, listed_.options))) {
    return CancelEdit();
  }
  list_->SetSelection(selection);
}

std::optional<size_t> OptionControl::PassToList(ActionData action) {
  std::optional<CallbackData> answer;
  list_->SetCallback([&answer](SetupObject&, const CallbackData& data) { answer = data; });
  list_->HandleAction(action);
  list_->SetCallback(nullptr);
  if (!answer) return std::nullopt;
  CancelEdit();
  const auto* chosen = std::get_if<ChosenItem>(&*answer);
  return chosen != nullptr ? std::optional<size_t>(chosen->index) : std::nullopt;
}

void OptionControl::CancelEdit() {
  list_.reset();
  editing_ = false;
}

}  // namespace orvo
