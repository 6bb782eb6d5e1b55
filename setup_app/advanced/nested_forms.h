// Forms that a driver shows through SendForm while the setup runs, as a file chooser that it opens
// from one of its own forms: they are shown in the Advanced Mode window until the user leaves
// their first form, or their driver asks to leave.
#pragma once

#include "core/setup_data/records.h"

namespace orvo {

// EFI_UNSUPPORTED when the window is not in sight, or other forms are shown so already.
EFI_STATUS ShowNestedForms(PageNumber first);

// True when the page is the first of the forms shown so; they then end.
bool LeaveNestedFormsAt(const PageRecord* shown);

// True when such forms were shown; they then end, as their driver asked.
bool EndNestedForms();

}  // namespace orvo
