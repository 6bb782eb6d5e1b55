#include "forms/conditions/expression.h"

#include <algorithm>

#include "core/strings/hii_strings.h"
#include "forms/conditions/condition_tests.h"
#include "forms/conditions/operators.h"
#include "forms/model/application_data.h"
#include "forms/model/lookup.h"
#include "forms/model/opcodes.h"
#include "forms/questions/values.h"

namespace orvo {
namespace {

using Value = ExpressionValue;

// Rules may refer to each other, and maps may nest.
constexpr size_t kMostDepth = 16;
constexpr size_t kMostSteps = 10'000;

EFI_STATUS ReadValueOf(const ControlRecord& question, Value& value) {
  value = Value::Number(0);
  if (question.value_width == 0) return EFI_SUCCESS;
  if (question.type != ControlType::kString) {
    return ReadControlValue(question, WritableBytesOf(value.number));
  }
  std::vector<uint8_t> bytes(question.value_width);
  const EFI_STATUS status = ReadControlValue(question, bytes);
  value = {EFI_IFR_TYPE_STRING, NumberIn(bytes), TextInField<char16_t>(bytes)};
  return status;
}

// The question that a check stands in, or else the last one before it.
const ControlRecord* QuestionOfCheck(const ControlRecord& check) {
  for (IfrOpcode outer = check.check; outer; outer = outer.Parent()) {
    if (!IsQuestion(outer)) continue;
    return FindQuestion(check.page, outer.As<EFI_IFR_QUESTION_HEADER>().QuestionId);
  }
  const ControlRecord* before = nullptr;
  for (size_t i = 0; const ControlRecord* control = GetPageControl(check.page, i); ++i) {
    if (control->check == check.check) break;
    if (!control->check) before = control;
  }
  return before;
}

// An opcode with its scope: one operand of a MAP.
IfrScope WithScope(IfrOpcode opcode) { return {opcode, opcode.AfterScope()}; }

class Evaluation {
 public:
  explicit Evaluation(const ControlRecord& control) : control_(control) {}

  ValueStack& stack() { return stack_; }

  // False when it met an opcode that is no part of an expression.
  bool Run(IfrScope opcodes) {
    const IfrOpcode end = *opcodes.end();
    for (IfrOpcode opcode = *opcodes.begin(); opcode != end && !Failed(stack_.status());
         opcode = opcode.code() == EFI_IFR_MAP_OP ? opcode.AfterScope() : opcode.Next()) {
      if (++steps_ > kMostSteps) stack_.Fail(EFI_ABORTED);
      // The first opcode of an expression opens a scope that holds the rest.
      if (opcode.code() == EFI_IFR_END_OP) continue;
      if (!ApplyToForms(opcode) && !ApplyLogicalOperator(opcode, stack_) &&
          !ApplyStringOperator(opcode, stack_) && !ApplyPlatformOperator(opcode, stack_)) {
        return false;
      }
    }
    return true;
  }

 private:
  bool ApplyToForms(IfrOpcode opcode) {
    std::optional<Value> result = Result(opcode);
    if (result) stack_.PushValue(std::move(*result));
    return result.has_value();
  }

  std::optional<Value> Result(IfrOpcode opcode) {
    switch (opcode.code()) {
      case EFI_IFR_EQ_ID_VAL_OP:
        return Value::Boolean(Question(opcode.As<EFI_QUESTION_ID>()).number ==
                              TestedValue(control_, opcode));
      case EFI_IFR_EQ_ID_VAL_LIST_OP:
        return Value::Boolean(IsInList(opcode));
      case EFI_IFR_EQ_ID_ID_OP:
        return Value::Boolean(AreEqual(opcode.As<EFI_IFR_EQ_ID_ID>()));
      case EFI_IFR_QUESTION_REF1_OP:
        return Question(opcode.As<EFI_QUESTION_ID>());
      case EFI_IFR_QUESTION_REF2_OP:
        return Question(stack_.PopId());
      case EFI_IFR_QUESTION_REF3_OP:
        return Question(stack_.PopId(), PageOf(opcode.As<EFI_IFR_QUESTION_REF3_3>()));
      case EFI_IFR_THIS_OP:
        return This();
      case EFI_IFR_STRING_REF1_OP: {
        const auto id = opcode.As<EFI_STRING_ID>();
        return Value{EFI_IFR_TYPE_STRING, id, StringById(control_.hii_handle, id)};
      }
      case EFI_IFR_STRING_REF2_OP:
        return Value::String(TextOf(control_.hii_handle, stack_.PopId()));
      case EFI_IFR_RULE_REF_OP:
        return Rule(opcode.As<EFI_IFR_RULE_REF>().RuleId);
      case EFI_IFR_MAP_OP:
        return Map(opcode);
      case EFI_IFR_GET_OP:
        return Get(opcode.As<EFI_IFR_GET>());
      case EFI_IFR_SET_OP:
        return Set(opcode.As<EFI_IFR_SET>());
      default:
        return std::nullopt;
    }
  }

  Value Question(EFI_QUESTION_ID id) { return Question(id, control_.page); }

  Value Question(EFI_QUESTION_ID id, PageNumber page) {
    Value value;
    stack_.Fail(ReadQuestionValue(id, page, value));
    return value;
  }

  // A check leaves an empty text alone.
  Value This() {
    const ControlRecord* question = control_.check ? QuestionOfCheck(control_) : &control_;
    Value value;
    stack_.Fail(question != nullptr ? ReadValueOf(*question, value) : EFI_UNSUPPORTED);
    if (control_.check && value.text == u"") stack_.Fail(EFI_NOT_STARTED);
    return value;
  }

  bool IsInList(IfrOpcode opcode) {
    const auto test = opcode.As<EFI_IFR_EQ_ID_VAL_LIST>();
    const auto value = static_cast<uint16_t>(Question(test.QuestionId).number);
    std::vector<uint16_t> list = ArrayFrom<uint16_t>(
        Clip(opcode.After<EFI_IFR_EQ_ID_VAL_LIST>(), 0, test.ListLength * sizeof(uint16_t)));
    if (!list.empty()) list.front() = TestedValue(control_, opcode);
    return std::count(list.begin(), list.end(), value) != 0;
  }

  bool AreEqual(EFI_IFR_EQ_ID_ID ids) {
    const std::optional<int> order =
        CompareValues(Question(ids.QuestionId1), Question(ids.QuestionId2));
    if (!order) stack_.Fail(EFI_INVALID_PARAMETER);
    return order == 0;
  }

  PageNumber PageOf(EFI_IFR_QUESTION_REF3_3 ref) {
    if (const EFI_GUID formset = ref.Guid; formset != EFI_GUID{}) {
      const PageRecord* page = FindFormsetPage(formset);
      return page != nullptr ? page->number : control_.page;
    }
    if (ref.DevicePath == 0) return control_.page;
    const std::optional<std::u16string> path = StringById(control_.hii_handle, ref.DevicePath);
    const std::vector<PageRecord*> pages = FindDevicePages(path.value_or(u""));
    if (!path || pages.size() > 1) stack_.Fail(EFI_NOT_FOUND);
    return pages.empty() ? control_.page : pages.front()->number;
  }

  Value Nested(IfrScope opcodes) {
    const size_t below = stack_.size();
    if (++depth_ > kMostDepth) stack_.Fail(EFI_ABORTED);
    if (!Failed(stack_.status())) Run(opcodes);
    --depth_;
    if (stack_.size() != below + 1) stack_.Fail(EFI_INVALID_PARAMETER);
    return stack_.PopValue();
  }

  Value Rule(uint8_t id) {
    const PageRecord* page = GetPageByIndex(control_.page);
    const ControlRecord* rule = page ? AppData().questions.FindRule(*page, id) : nullptr;
    if (rule != nullptr) return Nested(rule->question.Scope());
    stack_.Fail(EFI_NOT_FOUND);
    return {};
  }

  // Its scope holds pairs of a value to match and the result for it.
  Value Map(IfrOpcode map) {
    const Value value = stack_.PopValue();
    const IfrOpcode end = *map.Scope().end();
    for (IfrOpcode match = *map.Scope().begin(); match != end && !Failed(stack_.status());) {
      const IfrOpcode result = match.AfterScope();
      if (result == end) break;
      if (CompareValues(value, Nested(WithScope(match))) == 0) return Nested(WithScope(result));
      match = result.AfterScope();
    }
    return {};
  }

  // The place in a varstore, described as if a question were stored there.
  ControlRecord PlaceOf(EFI_IFR_GET place) {
    const std::optional<VariableIndex> variable =
        VariableIndexForVarstore(place.VarStoreId, control_);
    const auto width = static_cast<uint32_t>(IfrTypeWidth(place.VarStoreType));
    if (!variable || place.VarStoreType > EFI_IFR_TYPE_DATE ||
        place.VarStoreInfo + width > Tables().variables[*variable].size) {
      stack_.Fail(EFI_NOT_FOUND);
      return {};
    }
    return {.variable = *variable, .value_offset = place.VarStoreInfo, .value_width = width};
  }

  Value Get(EFI_IFR_GET place) {
    Value value;
    stack_.Fail(ReadValueOf(PlaceOf(place), value));
    value.type = place.VarStoreType;
    return value;
  }

  Value Set(EFI_IFR_SET place) {
    Value value = stack_.PopValue();
    const ControlRecord target = PlaceOf(place);
    if (value.IsScalar() && !Failed(stack_.status())) {
      stack_.Fail(UpdateControlValue(target, BytesOf(value.number)));
    }
    return value;
  }

  const ControlRecord& control_;
  ValueStack stack_;
  size_t depth_ = 0;
  size_t steps_ = 0;
};

}  // namespace

EFI_STATUS ReadQuestionValue(EFI_QUESTION_ID id, PageNumber page, ExpressionValue& value) {
  const PageRecord* record = GetPageByIndex(page);
  if (record == nullptr || record->hii_handle == nullptr) return EFI_NOT_FOUND;
  value = Value::Number(0);
  const ControlRecord* question = FindQuestion(page, id);
  return question != nullptr ? ReadValueOf(*question, value) : EFI_SUCCESS;
}

EFI_STATUS WriteQuestionValue(EFI_QUESTION_ID id, PageNumber page, const ExpressionValue& value) {
  const ControlRecord* question = FindQuestion(page, id);
  if (question == nullptr || question->value_width == 0) return EFI_SUCCESS;
  if (!value.IsScalar()) return EFI_UNSUPPORTED;
  return UpdateControlValue(*question, BytesOf(value.number));
}

EFI_STATUS EvaluateExpression(const ControlRecord& control, IfrOpcode holder,
                              ExpressionValue& value) {
  value = {};
  if (!IsCondition(holder) && holder.code() != EFI_IFR_VALUE_OP) return EFI_SUCCESS;
  Evaluation evaluation(control);
  evaluation.Run(holder.Scope());
  ValueStack& stack = evaluation.stack();
  Value result = stack.PopValue();
  if (stack.size() != 0) stack.Fail(EFI_INVALID_PARAMETER);
  if (!Failed(stack.status())) value = std::move(result);
  return stack.status();
}

ExpressionValue EvaluateExpressionSequence(const ControlRecord& control, IfrOpcode holder) {
  Evaluation evaluation(control);
  const bool understood =
      evaluation.Run(holder.opens_scope() ? holder.Scope() : WithScope(holder.Next()));
  Value result = evaluation.stack().PopValue();
  return understood && !Failed(evaluation.stack().status()) ? result : Value();
}

}  // namespace orvo
