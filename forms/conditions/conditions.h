// Whether a control is shown, grey or hidden, and whether the forms' checks let values pass.
#pragma once

#include <vector>

#include "core/setup_data/records.h"

namespace orvo {

enum class ConditionState : uint8_t {
  kShown = 0,
  kSuppressed = 1,
  kGrayedOut = 3,
  kInconsistent = 4,  // These two are for the record of a check that fires.
  kNoSubmit = 5,
};

// A condition that cannot be evaluated is false. A control with an access level is judged by that
// alone. The READ and WRITE expressions of a mapped question run first.
ConditionState EvaluateControlCondition(const ControlRecord& control);

// For an opcode in the question's scope, such as an option: the conditions around it in there.
ConditionState EvaluateTemporaryCondition(const ControlRecord& control, IfrOpcode opcode);

// In the width of the result's type; empty when there is no number to be had.
std::vector<uint8_t> EvaluateDefaultExpression(const ControlRecord& control);

// How many conditions have been evaluated so far, for those who measure what a wait costs: one may
// read a variable through its driver.
uint64_t ConditionsEvaluatedSoFar();

// True when a check fires; its message has then been shown.
bool CheckInconsistentConditions(const PageRecord& page);
bool CheckNoSubmitConditions();

}  // namespace orvo
