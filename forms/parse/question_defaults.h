// Reads what a question's scope says about it: its default values, and its flags.
#pragma once

#include <vector>

#include "core/setup_data/records.h"

namespace orvo {

// The constant that a DEFAULT gives, in the width of its type. Empty when it takes an expression to
// compute it.
std::vector<uint8_t> CopyIfrValue(IfrOpcode default_opcode);

// For a control whose handle, question, condition and value width are set. Its defaults come out as
// wide as its value.
void CollectQuestionDefaults(ControlRecord& control);

}  // namespace orvo
