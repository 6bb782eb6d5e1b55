// Turns one formset's opcodes into pages and variables.
#pragma once

#include "forms/model/formset_entry.h"

namespace orvo {

// EFI_ABORTED for a formset that is not for the user to browse: one of another class makes no
// pages, and a driver's health form makes pages that only the health page leads to. A malformed
// form map ends the formset with EFI_INVALID_PARAMETER; the forms before it stay.
EFI_STATUS ParseFormset(FormsetEntry& entry);

}  // namespace orvo
