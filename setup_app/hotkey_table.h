// The function keys of the graphical setup. A key counts only while no modifier is held.
#pragma once

#include <span>

#include "platform/uefi/console.h"

namespace orvo {

struct HotkeyEntry {
  ScanCode scan_code;
  void (*handler)();
};

std::span<const HotkeyEntry> HotkeyTable();

}  // namespace orvo
