// What each boot flow does at the end of POST, and when the boot order has run out. The flow is the
// one in the BootFlow variable, unless TPMBootFlow names another.
#pragma once

#include "platform/protocols/boot_flow.h"

namespace orvo {

struct BootFlowEntry;
using BootFlowCallback = EFI_STATUS (*)(const BootFlowEntry& entry);

// A form, by its formset's class. Class 0 is none.
struct BootFlowPage {
  uint16_t formset_class = 0;
  uint16_t subclass = 0;
  uint16_t form = 0;
};

struct BootFlowEntry {
  BootFlow value;
  BootFlowPage page = {};        // Setup is entered there.
  uint16_t message = 0;          // A string of our own package, shown in a box.
  uint16_t message_seconds = 0;  // With 0 the box stays.
  bool forces_setup = false;
  bool retries = false;  // The boot order starts again when it has run out.
  bool removable_media_fallback = false;
  bool leaves_setup = false;
  BootFlowCallback callback = nullptr;
};

// EFI_UNSUPPORTED: the system is to stay in setup. EFI_NOT_STARTED: it is to boot without a prompt.
EFI_STATUS DispatchBootFlow();

// For when the boot order has run out. EFI_NOT_STARTED: try again, unless setup is now requested.
EFI_STATUS FinishBootFlow();

}  // namespace orvo
