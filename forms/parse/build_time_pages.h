// Starts the page list from the setup data, which spares parsing the board's own forms.
#pragma once

#include "forms/model/formset_entry.h"

namespace orvo {

// The formset with that id and such a form; null when it is not present.
FormsetEntry* FindFormsetEntryForPage(const FormsetIdRecord& id, EFI_FORM_ID form);

// Binds the setup data's pages to the listed formsets. A formset that has changed since the build
// is parsed in their place, and the later pages are renumbered.
void AdoptBuildTimePages();

}  // namespace orvo
