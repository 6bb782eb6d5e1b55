// What a link does in the text mode when a condition marks it as special.
#pragma once

#include "core/setup_data/records.h"

namespace orvo {

// False for a link that is not special. It may give the link another destination.
bool HandleSpecialControl(ControlRecord& link);

}  // namespace orvo
