// A control's value in the variable cache, and the clock behind date and time questions.
#pragma once

#include <vector>

#include "core/setup_data/records.h"
#include "core/variables/question_values.h"

namespace orvo {

// Into bytes of any size; those beyond the question's width are zero.
EFI_STATUS ReadControlValue(const ControlRecord& control, MutableBytes value);

// WriteCachedValue of no more than the question's width, unless the cache holds these bytes
// already.
EFI_STATUS UpdateControlValue(const ControlRecord& control, ByteView value);

// The three orders, in whose cached form one answer may move every entry.
bool IsOrderVariable(VariableIndex index);

// From and to the clock, the wake-up alarm or the cache, as the question says. In the cache only
// the question's own fields count, and one that is out of range keeps its stored value.
EFI_STATUS ReadDateTimeValue(const ControlRecord& control, EFI_TIME& time);
EFI_STATUS WriteDateTimeValue(const ControlRecord& control, const EFI_TIME& time);

// Brings the cached value up to date with its storage. When that has not changed, the driver of an
// interactive control is asked for the value.
EFI_STATUS RefreshControlValue(const ControlRecord& control);

}  // namespace orvo
