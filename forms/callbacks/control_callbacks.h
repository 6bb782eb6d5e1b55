// Tells drivers what happens to their interactive questions, and does what they ask in return.
//
// An edit goes: SaveValueBeforeCallback, the write to the cache, ControlCallback with CHANGING. The
// driver then sees the old value in the cache and the new one in its arguments, and the cache keeps
// the old one if it refuses.
#pragma once

#include <string_view>

#include "core/setup_data/records.h"
#include "forms/callbacks/driver_call.h"

namespace orvo {

// Both hold for the next ControlCallback, which wipes them. Null, or a control that is not
// interactive, only drops what was saved.
void SaveValueBeforeCallback(const ControlRecord* control);
void SaveStringBeforeCallback(const ControlRecord& control, std::u16string_view typed_password);

// The value that the driver returns goes into the cache. CHANGING is followed by CHANGED when the
// driver accepts or does not care, except for a link; CHANGED itself cannot be asked for.
EFI_STATUS ControlCallback(const ControlRecord& control, EFI_BROWSER_ACTION action);

// For every interactive control of every page.
void RunAllControlCallbacks(EFI_BROWSER_ACTION action);

// Passes the control's prompt as the value.
EFI_STATUS RefControlCallback(const ControlRecord& control, EFI_BROWSER_ACTION action);

// Reports CHANGED with a 64-bit value for a question id that the driver and the forms agree on.
EFI_STATUS NotifyQuestionChanged(EFI_HII_HANDLE handle, EFI_QUESTION_ID question, uint64_t value);

// One call of the driver, with its request carried out. EFI_NOT_FOUND when it takes no callbacks.
EFI_STATUS InvokeFormCallback(CallbackContext context, EFI_QUESTION_ID question, IfrType type,
                              void* value, EFI_BROWSER_ACTION action);

// The form that a request speaks of is the one that is shown. One that cannot be submitted is not
// left.
EFI_STATUS ApplyActionRequest(EFI_BROWSER_ACTION_REQUEST request);

}  // namespace orvo
