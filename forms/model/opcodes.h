// What single opcodes mean to the engine, for the parser and the evaluator alike.
#pragma once

#include <vector>

#include "core/setup_data/records.h"

namespace orvo {

bool IsForm(IfrOpcode opcode);
EFI_FORM_ID FormIdOf(IfrOpcode form);

// The forms of a formset, in order.
std::vector<IfrOpcode> FormsOf(IfrOpcode formset);

// An INCONSISTENT_IF or NO_SUBMIT_IF.
bool IsCheck(IfrOpcode opcode);

// A check, or a SUPPRESS_IF, GRAY_OUT_IF or DISABLE_IF.
bool IsCondition(IfrOpcode opcode);

// The nearest condition around the opcode. Those around a question do not reach into its scope.
IfrOpcode EnclosingCondition(IfrOpcode opcode);

// The last of these, or the opcode itself when it is a condition that none encloses.
IfrOpcode OutermostCondition(IfrOpcode opcode);

// The bytes that a question's value takes in its variable; 0 for any other opcode.
uint32_t OpcodeValueWidth(IfrOpcode question);

// The type of a ONE_OF_OPTION's value as a number, and that value.
IfrType OptionType(IfrOpcode option);
uint64_t OptionValue(IfrOpcode option);

// The little-endian number in up to eight bytes.
inline uint64_t NumberIn(ByteView bytes) {
  uint64_t number = 0;
  CopyBytes(WritableBytesOf(number), bytes);
  return number;
}

}  // namespace orvo
