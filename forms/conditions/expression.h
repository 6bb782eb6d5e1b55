// Evaluates the IFR expressions of a control against the values in the variable cache.
#pragma once

#include "core/setup_data/records.h"
#include "forms/conditions/expression_value.h"

namespace orvo {

// A question that the page's formset does not have reads as 0, and is not written.
EFI_STATUS ReadQuestionValue(EFI_QUESTION_ID id, PageNumber page, ExpressionValue& value);
EFI_STATUS WriteQuestionValue(EFI_QUESTION_ID id, PageNumber page, const ExpressionValue& value);

// The expression with which the scope of a condition or a VALUE starts. It ends at the first opcode
// that is no part of one, and must leave exactly one value. After a failure the value is undefined.
EFI_STATUS EvaluateExpression(const ControlRecord& control, IfrOpcode holder,
                              ExpressionValue& value);

// All that a READ, WRITE or VALUE holds. Undefined when that fails or is not understood.
ExpressionValue EvaluateExpressionSequence(const ControlRecord& control, IfrOpcode holder);

}  // namespace orvo
