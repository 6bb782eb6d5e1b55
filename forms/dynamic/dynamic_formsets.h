// Keeps the application data true to the HII database while the setup runs.
#pragma once

#include "forms/model/formset_entry.h"

namespace orvo {

// For the main loop to call on each turn: adds, replaces and removes the formsets that were
// reported, and refreshes the questions that were signalled. Does nothing inside a driver's call.
void ApplyPackageNotifications();

// A formset that was there before takes up its old pages, controls and unsaved values.
EFI_STATUS AddDynamicFormset(EFI_HII_HANDLE handle, const IfrPackage& package);

// For a formset that a driver shows through SendForm while the setup runs: parsed now, whatever its
// class, until EndFormsetOnRequest. False when the handle has no formset.
bool ParseFormsetOnRequest(EFI_HII_HANDLE handle);

// Once that SendForm returns: the formset is listed again only as its class has it, since a
// chooser's driver may keep its package list and no longer answer for the forms.
void EndFormsetOnRequest(EFI_HII_HANDLE handle);

// Its pages become absent and its controls blank. Its variables stay until FinishCallbackUpdates,
// in case it is only being replaced.
void RemoveDynamicFormset(FormsetEntry& entry);

// Lets go of the variables that the handle's formset no longer declares.
void FinishCallbackUpdates(EFI_HII_HANDLE handle);

}  // namespace orvo
