// Which formsets the HII database holds, and which of them a parse is to take.
#pragma once

#include <optional>
#include <vector>

#include "forms/model/formset_entry.h"

namespace orvo {

// While another driver shows its forms through SendForm, a parse takes only these.
struct SendFormSelection {
  std::vector<EFI_HII_HANDLE> handles;
  std::optional<EFI_GUID> formset;  // The one that was asked for.
  bool caller_resets = false;       // A reset that a save needs is handed back to the caller.
};

std::optional<SendFormSelection>& Selection();

std::vector<EFI_HII_HANDLE> ListHiiHandles();

// The first forms package of the handle's list. Empty when there is none or it is malformed.
IfrPackage ExportFormPackage(EFI_HII_HANDLE handle);

// The formset's GUID with the class and subclass that its GUID opcodes give.
FormsetIdRecord ReadFormsetClass(const IfrPackage& package);

// Makes a FormsetEntry for each handle that has a formset.
EFI_STATUS ListFormsetHandles();

}  // namespace orvo
