// A line of a table of function keys. A key counts only while no modifier is held.
#pragma once

#include "platform/uefi/console.h"

namespace orvo {

struct HotkeyEntry {
  ScanCode scan_code;
  void (*handler)();
};

}  // namespace orvo
