// The engine's pages as the graphical setup asks for them. Only present pages count.
#pragma once

#include <vector>

#include "core/setup_data/records.h"

namespace orvo {

// Null when there is none.
PageRecord* FindPresentPage(PageNumber number);

// Of the board's own formset.
PageRecord* FindSetupPage(EFI_FORM_ID form);
bool IsSetupPage(const PageRecord* page);
bool IsSetupForm(const PageRecord* page, EFI_FORM_ID form);

// The page that Esc leads back to. Null for a page at the top, which Esc leaves the setup from.
PageRecord* ParentPageOf(const PageRecord& page);

// From the page at the top down to this one. Where the parents run in a circle, it starts there.
std::vector<PageRecord*> PagesDownTo(PageRecord& page);

}  // namespace orvo
