// The function keys of the graphical setup.
#pragma once

#include <span>

#include "core/input/hotkey_entry.h"

namespace orvo {

std::span<const HotkeyEntry> HotkeyTable();

// Also behind a button.
void OnF10Key();

}  // namespace orvo
