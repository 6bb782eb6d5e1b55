#include "setup_app/changes/change_list.h"

#include <algorithm>

#include "core/boot/device_names.h"
#include "core/boot/load_options.h"
#include "core/setup_data/engine_tables.h"
#include "core/setup_data/main_formset.h"
#include "core/strings/format.h"
#include "core/strings/hii_strings.h"
#include "core/strings/text_tools.h"
#include "core/variables/variable_storage.h"
#include "forms/conditions/condition_tests.h"
#include "forms/conditions/conditions.h"
#include "forms/model/lookup.h"
#include "forms/questions/accessors.h"
#include "forms/questions/options.h"
#include "forms/questions/templates.h"
#include "setup_app/tree/session_state.h"
#include "toolkit/values/value_text.h"

namespace orvo {
namespace {

constexpr EFI_GUID kListedFormsets[] = {MAIN_SETUP_FORMSET_GUID,
                                        Guid("B04535E3-3004-4946-9EB7-149428983053")};

// Forms of readings, of passwords and of what acts at once.
constexpr EFI_FORM_ID kUnlistedForms[] = {10005, 10022, 10023, 10024, 10025,
                                          10039, 10074, 10075, 10254, 10270};

// The one adopted page whose questions count as the board's.
constexpr EFI_FORM_ID kListedAdoptedForm = 0x7000;

// A question is known by its formset and id, since a driver that registers its forms anew gives
// them another handle. Kept until the session ends.
struct ToldQuestion {
  static ToldQuestion Of(const ControlRecord& question) {
    return {Tables().pages[question.page].formset, question.question_id};
  }

  friend bool operator==(const ToldQuestion&, const ToldQuestion&) = default;

  uint16_t formset;
  EFI_QUESTION_ID id;
};

SessionState<std::vector<ToldQuestion>> g_told;

template <typename List, typename Value>
bool Lists(const List& list, const Value& value) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// Shorter than the question's width where the variable ends before it.
ByteView ValueIn(const VariableCache& cache, const ControlRecord& question) {
  if (question.variable >= cache.size()) return {};
  return Clip(cache[question.variable].view(), QuestionVarOffset(question),
              QuestionWidth(question));
}

uint64_t NumberIn(ByteView value) {
  uint64_t number = 0;
  CopyBytes(WritableBytesOf(number), value);
  return number;
}

size_t CurrentOptionIndex(std::span<const QuestionOption> options, uint64_t value) {
  const auto found = std::find_if(options.begin(), options.end(),
                                  [value](const auto& option) { return option.value == value; });
  return found != options.end() ? found - options.begin() : 0;
}

std::u16string OptionText(const ControlRecord& question, uint64_t value) {
  const QuestionOptions offered = GetQuestionOptions(question);
  if (offered.options.empty()) return {};
  return TextOf(offered.strings, offered.options[CurrentOptionIndex(offered.options, value)].text);
}

std::u16string FormatNumberText(const ControlRecord& question, uint64_t value) {
  const uint8_t display = question.question.As<EFI_IFR_NUMERIC>().Flags & EFI_IFR_DISPLAY;
  if (display == EFI_IFR_DISPLAY_UINT_HEX) return FormatWideUnbounded(u"%lx", value);
  const size_t bits = 8 * std::clamp<size_t>(QuestionWidth(question), 1, sizeof value);
  const bool negative = display == EFI_IFR_DISPLAY_INT_DEC && (value >> (bits - 1)) != 0;
  if (negative) return Int64ToDecimalText(static_cast<int64_t>(value | UINT64_MAX << (bits - 1)));
  return IntegerValueToText(value, ValueKind::kUInt64, NumberDisplayFormat::kUnsignedDecimal)
      .value_or(u"");
}

std::u16string PromptOf(const ControlRecord& question) {
  const std::u16string prompt =
      StripColorCodes(TextOf(question.hii_handle, QuestionPromptId(question)));
  return std::u16string(TrimLeadingBlanks(prompt));
}

std::u16string ChangeLineText(const std::u16string& prompt, const std::u16string& old_text,
                              const std::u16string& new_text) {
  return FormatWideUnbounded(u"%s [%s]->[%s]", prompt, old_text, new_text)
      .substr(0, kLongestChangeLine);
}

std::optional<std::u16string> ChangeLine(const ControlRecord& question,
                                         const VariableCache& before) {
  if (SameBytes(ValueIn(before, question), ValueIn(Caches().edited, question))) return std::nullopt;
  const std::optional<std::u16string> old_text = QuestionValueText(question, before);
  const std::optional<std::u16string> new_text = QuestionValueText(question, Caches().edited);
  if (!old_text || !new_text || old_text == new_text || FindControlConditionTest(question) ||
      EvaluateControlCondition(question) == ConditionState::kSuppressed) {
    return std::nullopt;
  }
  return ChangeLineText(PromptOf(question), *old_text, *new_text);
}

// For each place of the order, the option that it boots by the name that the menus show, each
// option once; a place that the order keeps free reads as its row does.
std::vector<std::u16string> BootOrderNames(const VariableCache& cache) {
  const std::vector<uint16_t> order = ArrayFrom<uint16_t>(cache[var::kBootOrder].view());
  std::vector<std::u16string> names;
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i] == BootOptions().spare_number) {
      names.push_back(TextOf(Text::kDisabled));
      continue;
    }
    const BootOptionRecord* option = FindBootOption(order[i]);
    if (option == nullptr || option->IsHidden() || Holds(std::span(order).first(i), order[i])) {
      continue;
    }
    names.push_back(GetOptionDisplayName(*option));
  }
  return names;
}

// The prompt of the rows in which the forms edit the boot order, with the place still to be
// filled in; the setup's own where no form has such rows.
std::u16string BootOrderRowPrompt() {
  std::u16string prompt;
  ForEachControl([&prompt](const ControlRecord& control) {
    if (prompt.empty() && control.variable == var::kBootOrder &&
        control.type == ControlType::kOneOf && IsTemplateQuestion(control)) {
      prompt = PromptOf(control);
    }
  });
  return prompt.empty() ? TextOf(Text::kBootOptionChange) : prompt;
}

// The boot order is no question of the forms, and may be all that the user has changed. Each
// place that now boots another option has its line, as it has its row.
void AddBootOrderLines(const VariableCache& before, std::vector<std::u16string>& lines) {
  if (var::kBootOrder >= before.size() || var::kBootOrder >= Caches().edited.size()) return;
  const std::vector<std::u16string> old_names = BootOrderNames(before);
  const std::vector<std::u16string> new_names = BootOrderNames(Caches().edited);
  const std::u16string prompt = BootOrderRowPrompt();
  const auto name_at = [](const std::vector<std::u16string>& names, size_t place) {
    return place < names.size() ? names[place] : std::u16string();
  };
  for (size_t place = 0; place < std::max(old_names.size(), new_names.size()); ++place) {
    const std::u16string old_name = name_at(old_names, place);
    const std::u16string new_name = name_at(new_names, place);
    if (old_name != new_name) {
      lines.push_back(ChangeLineText(NumberedPrompt(prompt, place + 1), old_name, new_name));
    }
  }
}

// A question may stand on several forms, and two questions may read alike.
bool IsInChangeList(const std::vector<std::u16string>& lines, std::u16string_view line) {
  return Lists(lines, line);
}

bool IsBoardsQuestion(const ControlRecord& question) {
  return IsListedPage(Tables().pages[question.page]);
}

// The save routes another driver's edits to that driver, and they may be all that has changed.
// What the setup alone keeps for a question without storage is never saved: only a driver that
// is called back hears of its change, and keeps it as it likes. What the user cannot edit, such
// as a count that the driver keeps, is no change of the user's.
bool IsOtherDriversQuestion(const ControlRecord& question) {
  const PageRecord& page = Tables().pages[question.page];
  const VariableRecord* record = GetVariableByIndex(question.variable);
  if (question.flags.read_only || page.form_id == 0 || page.hii_handle == nullptr ||
      page.formset >= Tables().formset_ids.size() ||
      Lists(kListedFormsets, Tables().formset_ids[page.formset].guid) || record == nullptr) {
    return false;
  }
  if (record->flags.memory_only) return question.flags.interactive;
  return !record->flags.never_written;
}

bool HasValueAtEntry(const VariableCache& before, const ControlRecord& question) {
  return question.variable < before.size() && before[question.variable];
}

// A formset that came after the setup was entered has no values from then: what its driver holds
// now is what the save changes.
VariableCache LateValues(const VariableCache& before) {
  std::vector<bool> late(Caches().edited.size());
  ForEachControl([&](const ControlRecord& control) {
    const VariableIndex index = control.variable;
    if (IsOtherDriversQuestion(control) && index < late.size() &&
        !HasValueAtEntry(before, control)) {
      late[index] = true;
    }
  });
  // Read after the walk, because a driver may change its forms while it is asked.
  VariableCache values(late.size());
  for (VariableIndex index = 0; index < late.size(); ++index) {
    if (late[index]) values[index] = ReadVariableByIndex(index);
  }
  return values;
}

// The values that a question's change is told from, or null for a question that is not listed.
template <typename BeforeOf>
void AddChangeLines(BeforeOf before_of, std::vector<std::u16string>& lines) {
  ForEachControl([&](const ControlRecord& control) {
    const VariableCache* before = before_of(control);
    if (before == nullptr) return;
    std::optional<std::u16string> line = ChangeLine(control, *before);
    if (line && !IsInChangeList(lines, *line)) lines.push_back(std::move(*line));
  });
}

}  // namespace

bool IsListedPage(const PageRecord& page) {
  if (page.form_id == 0 || Lists(kUnlistedForms, page.form_id)) return false;
  if (page.flags.adopted && page.form_id != kListedAdoptedForm) return false;
  return page.formset < Tables().formset_ids.size() &&
         Lists(kListedFormsets, Tables().formset_ids[page.formset].guid);
}

std::vector<std::u16string> ListChanges(const VariableCache& before) {
  std::vector<std::u16string> lines;
  AddChangeLines(
      [&before](const ControlRecord& question) {
        return IsBoardsQuestion(question) ? &before : nullptr;
      },
      lines);
  VariableCache late = LateValues(before);
  AddChangeLines(
      [&before, &late](const ControlRecord& question) -> const VariableCache* {
        if (!IsOtherDriversQuestion(question)) return nullptr;
        const bool is_late = question.variable < late.size() && late[question.variable];
        return is_late ? &late : &before;
      },
      lines);
  // Some hold passwords.
  for (Buffer& value : late) WipeBytes(value.bytes());
  AddBootOrderLines(before, lines);
  return lines;
}

void NoteToldChange(const ControlRecord& question) {
  const ToldQuestion told = ToldQuestion::Of(question);
  if (!IsBoardsQuestion(question) && !Lists(*g_told, told)) g_told->push_back(told);
}

bool HasUnlistedChanges(const VariableCache& before) {
  bool unlisted = false;
  ForEachControl([&](const ControlRecord& question) {
    if (unlisted || question.hii_handle == nullptr || !Lists(*g_told, ToldQuestion::Of(question))) {
      return;
    }
    unlisted = !HasValueAtEntry(before, question) || !QuestionValueText(question, before);
  });
  return unlisted;
}

std::optional<std::u16string> QuestionValueText(const ControlRecord& question,
                                                const VariableCache& cache) {
  const ByteView value = ValueIn(cache, question);
  switch (question.type) {
    case ControlType::kOneOf:
    case ControlType::kCheckbox:
      return StripColorCodes(OptionText(question, NumberIn(value)));
    case ControlType::kNumeric:
      return FormatNumberText(question, NumberIn(value));
    case ControlType::kString:
      return StripColorCodes(TextInField<char16_t>(value));
    default:
      return std::nullopt;
  }
}

}  // namespace orvo
