// Resolves the links that may lead into another formset, once all pages exist.
#pragma once

#include "core/setup_data/records.h"

namespace orvo {

// A page that is reached from another formset becomes a child of the page with the link, unless the
// link leads back up.
void LinkRefTargets(const PageRecord& page, ControlRecord& control);

}  // namespace orvo
