#include "forms/conditions/condition_tests.h"

#include "forms/model/lookup.h"
#include "forms/model/opcodes.h"

namespace orvo {
namespace {

// The comparison with a constant that the condition's expression starts with, if it does.
IfrOpcode LeadingTest(IfrOpcode condition) {
  if (condition.code() != EFI_IFR_SUPPRESS_IF_OP && condition.code() != EFI_IFR_GRAY_OUT_IF_OP) {
    return {};
  }
  IfrOpcode test = condition.Next();
  if (test.code() == EFI_IFR_NOT_OP) test = test.Next();
  const bool compares =
      test.code() == EFI_IFR_EQ_ID_VAL_OP || test.code() == EFI_IFR_EQ_ID_VAL_LIST_OP;
  return compares ? test : IfrOpcode();
}

const SpecialControlRecord* SpecialControlOf(VariableIndex variable) {
  for (const SpecialControlRecord& special : BuildTimeData().special_controls) {
    if (special.guid == Tables().variables[variable].vendor) return &special;
  }
  return nullptr;
}

std::optional<ConditionTest> FindConditionTest(const ControlRecord& control, IfrOpcode condition) {
  const std::optional<VariableIndex> variable = ConditionQuestionVariable(control, condition);
  const SpecialControlRecord* special = variable ? SpecialControlOf(*variable) : nullptr;
  if (special == nullptr) return std::nullopt;
  return ConditionTest{TestedValue(control, LeadingTest(condition)), *variable, special};
}

}  // namespace

std::optional<ConditionTest> FindControlConditionTest(const ControlRecord& control) {
  std::optional<ConditionTest> outermost;
  if (!control.condition) return outermost;
  for (IfrOpcode condition = EnclosingCondition(control.question); condition;
       condition = EnclosingCondition(condition)) {
    if (const auto test = FindConditionTest(control, condition)) outermost = test;
  }
  return outermost;
}

uint16_t ConditionTestValue(const ControlRecord& control) {
  const std::optional<ConditionTest> test = FindControlConditionTest(control);
  return test ? test->value : kNoTestValue;
}

std::optional<VariableIndex> ConditionQuestionVariable(const ControlRecord& control,
                                                       IfrOpcode condition) {
  const IfrOpcode test = LeadingTest(condition);
  const ControlRecord* question =
      test ? FindQuestion(control.page, test.As<EFI_QUESTION_ID>()) : nullptr;
  if (question == nullptr || question->value_width == 0) return std::nullopt;
  return question->variable;
}

std::optional<uint16_t> SuppressIfTestValue(const ControlRecord& control) {
  if (control.condition.code() != EFI_IFR_SUPPRESS_IF_OP) return std::nullopt;
  IfrOpcode nearest = EnclosingCondition(control.question);
  while (nearest && nearest.code() != EFI_IFR_SUPPRESS_IF_OP) nearest = EnclosingCondition(nearest);
  const IfrOpcode test = LeadingTest(nearest);
  if (test.code() != EFI_IFR_EQ_ID_VAL_OP) return std::nullopt;
  return TestedValue(control, test);
}

uint16_t TestedValue(const ControlRecord& control, IfrOpcode test) {
  const uint16_t constant = test.code() == EFI_IFR_EQ_ID_VAL_OP
                                ? test.As<EFI_IFR_EQ_ID_VAL>().Value
                                : ByteReader(test.After<EFI_IFR_EQ_ID_VAL_LIST>()).U16();
  return constant == kTemplateTestValue ? control.template_element.value_or(constant) : constant;
}

}  // namespace orvo
