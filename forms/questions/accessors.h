// What a control's opcode says: its texts, its bounds and the place of its value. Each gives 0 for
// a control that has no such thing.
#pragma once

#include "core/setup_data/records.h"

namespace orvo {

// The prompt of a question, link or reset button. That of a text or subtitle is the record's.
EFI_STRING_ID QuestionPromptId(const ControlRecord& control);
inline EFI_STRING_ID QuestionHelpId(const ControlRecord& control) { return control.help; }

// Of a FORM, SUBTITLE or FORM_SET.
EFI_STRING_ID TitleStringId(IfrOpcode opcode);

// The range of a number, not sign-extended, or the lengths of a string or password.
uint64_t QuestionMinimum(const ControlRecord& control);
uint64_t QuestionMaximum(const ControlRecord& control);
uint64_t QuestionStep(const ControlRecord& control);

// Where the value lies in the control's variable, in bytes.
inline size_t QuestionVarOffset(const ControlRecord& control) { return control.value_offset; }
inline size_t QuestionWidth(const ControlRecord& control) { return control.value_width; }

// As QuestionWidth, but the value of a text is the id of its second string.
size_t ControlValueWidth(const ControlRecord& control);

// A check box that carries the board's tag is a type of its own.
ControlType CheckboxControlType(const ControlRecord& control);

// Whether the text is stored encoded, as the setup's own passwords and those of drives are.
bool IsEncodedPassword(const ControlRecord& control);

bool IsLink(const ControlRecord& control);

// The row of a template question for one element of its list. Its condition compares with the
// element's number, and its prompt, offset and options may be set without touching the template.
ControlRecord CloneControlOpcodes(const ControlRecord& control, uint16_t element);

}  // namespace orvo
