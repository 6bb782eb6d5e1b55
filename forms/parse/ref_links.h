// Resolves the links that may lead into another formset, once all pages exist.
#pragma once

#include "core/setup_data/records.h"

namespace orvo {

// A page that is reached from another formset becomes a child of the page with the link, unless the
// link leads back up.
void LinkRefTargets(const PageRecord& page, ControlRecord& control);

// For a page that has gone: the links to it lead nowhere, and the pages that it had taken as its
// children go back to their own formsets.
void ResetLostPageLinks(PageNumber lost);

}  // namespace orvo
