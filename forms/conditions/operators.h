// The opcodes of an expression that need nothing but the stack. Each function is false for an
// opcode that is not one of its own.
#pragma once

#include "forms/conditions/expression_value.h"
#include "platform/uefi/ifr_package.h"

namespace orvo {

// Constants, logic, comparisons and arithmetic.
bool ApplyLogicalOperator(IfrOpcode opcode, ValueStack& stack);

// Operations on texts, and conversions to and from them.
bool ApplyStringOperator(IfrOpcode opcode, ValueStack& stack);

// Those that ask the platform: SECURITY of its user manager, MATCH2 of its regular expressions.
bool ApplyPlatformOperator(IfrOpcode opcode, ValueStack& stack);

}  // namespace orvo
