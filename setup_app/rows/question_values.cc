#include "setup_app/rows/question_values.h"

#include <algorithm>
#include <bit>
#include <span>

#include "core/strings/hii_strings.h"
#include "core/variables/variable_cache.h"
#include "forms/conditions/conditions.h"
#include "forms/model/opcodes.h"
#include "forms/questions/accessors.h"
#include "forms/questions/options.h"
#include "forms/questions/values.h"
#include "setup_app/rows/kept_texts.h"
#include "toolkit/widgets/option_text.h"

namespace orvo {
namespace {

NumberDisplayFormat DisplayFormatOf(const ControlRecord& control) {
  if (control.question.code() != EFI_IFR_NUMERIC_OP) return NumberDisplayFormat::kUnsignedDecimal;
  switch (control.question.As<EFI_IFR_NUMERIC>().Flags & EFI_IFR_DISPLAY) {
    case EFI_IFR_DISPLAY_INT_DEC:
      return NumberDisplayFormat::kSignedDecimal;
    case EFI_IFR_DISPLAY_UINT_HEX:
      return NumberDisplayFormat::kHexadecimal;
    default:
      return NumberDisplayFormat::kUnsignedDecimal;
  }
}

// The bytes of a number that the question's width has room for.
ByteView StoredBytes(const uint64_t& number, const ControlRecord& control) {
  return Clip(BytesOf(number), 0, QuestionWidth(control));
}

std::optional<size_t> FindOption(const ControlRecord& control,
                                 std::span<const QuestionOption> options, ValueSource source) {
  uint64_t value = 0;
  const MutableBytes bytes = Clip(WritableBytesOf(value), 0, QuestionWidth(control));
  const EFI_STATUS status =
      source == ValueSource::kEdited
          ? ReadControlValue(control, bytes)
          : ReadCachedValue(control.variable, QuestionVarOffset(control), bytes, source);
  for (size_t index = 0; !Failed(status) && index < options.size(); ++index) {
    if (SameBytes(StoredBytes(options[index].value, control), bytes)) return index;
  }
  return std::nullopt;
}

std::optional<size_t> FindOption(const ItemRecord& item, ValueSource source) {
  return FindOption(*item.control, item.options, source);
}

size_t SmallestOption(std::span<const QuestionOption> options) {
  const auto by_value = [](const auto& a, const auto& b) { return a.value < b.value; };
  return std::min_element(options.begin(), options.end(), by_value) - options.begin();
}

DisplayValue OneOfValue(const ItemRecord& item) {
  const ControlRecord& control = *item.control;
  if (item.options.empty()) return {};
  if (control.variable == var::kDeleteBootOption || control.variable == var::kDeleteDriverOption) {
    return 0;
  }
  if (const std::optional<size_t> stored = FindOption(item, ValueSource::kEdited)) return *stored;
  if (IsOrderVariable(control.variable)) return 0;

  const std::optional<size_t> usual =
      control.defaults.width() != 0 ? FindOption(item, ValueSource::kDefaults) : std::nullopt;
  const size_t index = usual.value_or(SmallestOption(item.options));
  UpdateControlValue(control, StoredBytes(item.options[index].value, control));
  return index;
}

DisplayValue StoredValue(const ControlRecord& control, ValueKind kind) {
  std::vector<uint8_t> bytes(QuestionWidth(control));
  ReadControlValue(control, bytes);
  return DisplayValue::FromBytes(bytes, kind);
}

// Shown and not edited: the entries in their order, by the texts of their options.
DisplayValue OrderedListValue(const ControlRecord& control) {
  const size_t width = IfrTypeWidth(OrderedListEntryType(control));
  std::vector<uint8_t> bytes(QuestionWidth(control));
  if (width == 0 || Failed(ReadControlValue(control, bytes))) return {};
  const QuestionOptions choices = GetQuestionOptions(control);
  std::u16string text;
  for (size_t at = 0; at + width <= bytes.size(); at += width) {
    uint64_t entry = 0;
    CopyBytes(WritableBytesOf(entry), Clip(ByteView(bytes), at, width));
    if (entry == 0) break;  // A list that is shorter than its room ends so.
    const auto option = std::find_if(choices.options.begin(), choices.options.end(),
                                     [entry](const QuestionOption& o) { return o.value == entry; });
    if (option == choices.options.end()) continue;
    text += (text.empty() ? u"" : u", ") + TextOf(choices.strings, option->text);
  }
  return text;
}

DisplayValue DateOrTime(const ControlRecord& control) {
  EFI_TIME time = {};
  return Failed(ReadDateTimeValue(control, time)) ? DisplayValue() : time;
}

// Strings cost a call into the database each, and a closed box shows one of them.
class QuestionOptionReading final : public OptionReading {
 public:
  QuestionOptionReading(EFI_HII_HANDLE package, std::span<const QuestionOption> options)
      : OptionReading(options.size()), package_(package) {
    ids_.reserve(options.size());
    for (const QuestionOption& option : options) ids_.push_back(option.text);
  }

 private:
  std::u16string Read(size_t index) const override { return KeptText(package_, ids_[index]); }

  EFI_HII_HANDLE package_;
  std::vector<EFI_STRING_ID> ids_;
};

OptionList OptionTexts(const ItemRecord& item) {
  return {.unread = MakeRef<QuestionOptionReading>(item.control->hii_handle, item.options)};
}

NumberRange RangeOf(const ControlRecord& control) {
  const auto widened = [kind = NumberKindOf(control)](uint64_t bound) {
    return ReadIntegerValue(bound, kind).value_or(bound);
  };
  return {widened(QuestionMinimum(control)), widened(QuestionMaximum(control)),
          QuestionStep(control), DisplayFormatOf(control)};
}

}  // namespace

DisplayValue PromptText(PageNode& node) {
  if (node.parent != nullptr && node.parent->item.state == ControlState::kHidden) return {};
  return KeptText(node.item.control->hii_handle, node.item.control->prompt);
}

DisplayValue QuestionValue(PageNode& node) {
  if (node.parent != nullptr && node.parent->item.state == ControlState::kHidden) return {};
  const ControlRecord& control = *node.item.control;
  switch (control.type) {
    case ControlType::kText:
      return KeptText(control.hii_handle, control.question.As<EFI_IFR_TEXT>().TextTwo);
    case ControlType::kDate:
    case ControlType::kTime:
      return DateOrTime(control);
    case ControlType::kOneOf:
      return OneOfValue(node.item);
    case ControlType::kNumeric:
    case ControlType::kCheckbox:
    case ControlType::kString:
      return StoredValue(control, node.item.value_kind);
    case ControlType::kOrderedList:
      return OrderedListValue(control);
    default:
      return {};
  }
}

ValueDescription DescribeQuestion(PageNode& node) {
  const ControlRecord& control = *node.item.control;
  switch (control.type) {
    case ControlType::kOneOf:
      BuildOneOfOptions(node.item);
      return OptionTexts(node.item);
    case ControlType::kNumeric:
      return RangeOf(control);
    case ControlType::kString:
      return LengthLimits{static_cast<uint16_t>(QuestionMinimum(control)),
                          static_cast<uint16_t>(QuestionMaximum(control))};
    default:
      return {};
  }
}

std::vector<EFI_STRING_ID> ClosedBoxTexts(const ControlRecord& control) {
  if (control.type != ControlType::kOneOf) return {};
  const std::vector<QuestionOption> options = GetQuestionOptions(control).options;
  std::vector<EFI_STRING_ID> texts;
  if (options.size() == kStatusIndex + 1) texts.push_back(options[kStatusIndex].text);
  const std::optional<size_t> chosen = FindOption(control, options, ValueSource::kEdited);
  if (chosen) texts.push_back(options[*chosen].text);
  return texts;
}

bool BuildOneOfOptions(ItemRecord& item) {
  std::vector<QuestionOption> options = GetQuestionOptions(*item.control).options;
  item.options.swap(options);
  return options != item.options;
}

ControlState StateByCondition(const ControlRecord& control) {
  if (control.hii_handle == nullptr) return ControlState::kHidden;
  const ConditionState condition = EvaluateControlCondition(control);
  if (condition == ConditionState::kSuppressed) return ControlState::kHidden;
  return condition == ConditionState::kGrayedOut ? ControlState::kDisabled : ControlState::kNormal;
}

ControlState QuestionState(const ControlRecord& control) {
  const ControlState state = StateByCondition(control);
  // A variable that could not be read is not written, so its questions cannot change.
  const bool unread = control.value_width != 0 && IsUnreadVariable(control.variable);
  const bool read_only = control.flags.read_only || unread;
  return state == ControlState::kNormal && read_only ? ControlState::kDisabled : state;
}

ValueKind NumberKindOf(const ControlRecord& control) {
  const size_t width = QuestionWidth(control);
  if (!std::has_single_bit(width) || width > sizeof(uint64_t)) return ValueKind::kNone;
  const bool is_signed = DisplayFormatOf(control) == NumberDisplayFormat::kSignedDecimal;
  const ValueKind narrowest = is_signed ? ValueKind::kInt8 : ValueKind::kUInt8;
  return static_cast<ValueKind>(static_cast<uint32_t>(narrowest) + std::countr_zero(width));
}

}  // namespace orvo
