// Builds the application data from the setup data and from every formset in the HII database.
#pragma once

#include "forms/model/formset_entry.h"

namespace orvo {

// Starts afresh: no record of an earlier parse survives. From then on, changes to the database are
// queued for ApplyPackageNotifications.
EFI_STATUS ParseAllForms();

// Leaves the engine tables as they were at load.
void FreeParsedForms();

// Parses one formset into the model as it stands, and lets the front end rebind its nodes.
EFI_STATUS ReparseFormset(FormsetEntry& entry);

// Brings all that is derived from the pages up to date: the main page, the index and the links.
void RebuildPageList();

// Stores the number of formsets that came from the database alone in DynamicPageCount.
void PublishDynamicPageCount();

}  // namespace orvo
