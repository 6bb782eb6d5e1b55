// Reads the Boot#### and Driver#### variables into the option lists, and repairs the two orders so
// that each names every option once.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

// Also lists the hot keys anew. In the boot flow that tries only the first option it reads no
// other and writes nothing.
EFI_STATUS EnumerateLoadOptions();

// Reads all options unless that has been done. Whatever shows or edits them calls this first.
EFI_STATUS CompleteLoadOptions();

void ReconcileBootOrder();
void ReconcileDriverOrder();

}  // namespace orvo
