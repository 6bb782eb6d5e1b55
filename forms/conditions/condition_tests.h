// Reads a control's conditions as marks. The board's forms make a control special by putting it
// under a condition that compares a question on a special variable with a constant.
#pragma once

#include <optional>

#include "core/setup_data/records.h"

namespace orvo {

// The constant of a template question, which stands for a row for each element of a list.
inline constexpr uint16_t kTemplateTestValue = 0xFFFF;
inline constexpr uint16_t kNoTestValue = 0xFFFE;

// An action under a SUPPRESS_IF with this constant has its driver called at each refresh.
inline constexpr uint16_t kLiveActionValue = 11;

struct ConditionTest {
  uint16_t value;          // In a row that was made from a template, the number of its element.
  VariableIndex variable;  // Of the question that is compared.
  const SpecialControlRecord* special;
};

// The outermost such test around the control.
std::optional<ConditionTest> FindControlConditionTest(const ControlRecord& control);

// Its constant alone, or kNoTestValue.
uint16_t ConditionTestValue(const ControlRecord& control);

// The variable of the question that a SUPPRESS_IF or GRAY_OUT_IF starts by comparing.
std::optional<VariableIndex> ConditionQuestionVariable(const ControlRecord& control,
                                                       IfrOpcode condition);

// The constant in the nearest SUPPRESS_IF around a control whose outermost condition is one, too.
std::optional<uint16_t> SuppressIfTestValue(const ControlRecord& control);

// The constant of an EQ_ID_VAL, or the first of an EQ_ID_VAL_LIST, as it holds for the control.
uint16_t TestedValue(const ControlRecord& control, IfrOpcode test);

}  // namespace orvo
