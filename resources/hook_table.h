// The handlers of every hook. A board port adds its own in hook_table.cc.
#pragma once

#include "core/hooks/hooks.h"

namespace orvo {

std::span<const HookEntry> HookTable();

}  // namespace orvo
