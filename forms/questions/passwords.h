// The value of a password question: a drive keeps its own, and any other lies in the cache.
#pragma once

#include <string_view>

#include "core/setup_data/records.h"

namespace orvo {

bool IsPasswordSet(const ControlRecord& question);

// True of the setup's own passwords and those of drives.
bool IgnoresCase(const ControlRecord& question);

bool IsCurrentPassword(const ControlRecord& question, std::u16string_view password);

// An empty one removes it. The question's driver is not asked.
EFI_STATUS WritePassword(const ControlRecord& question, std::u16string_view password);

}  // namespace orvo
