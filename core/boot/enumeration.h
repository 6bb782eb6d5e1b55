// Reads the Boot#### and Driver#### variables into the option lists, and repairs the two orders so
// that each names every option once.
#pragma once

namespace orvo {

// Also lists the hot keys anew. In the boot flow that tries only the first option it reads no
// other and writes nothing.
void EnumerateLoadOptions();

// Reads all options unless that has been done. Whatever shows or edits them calls this first.
void CompleteLoadOptions();

void ReconcileBootOrder();
void ReconcileDriverOrder();

}  // namespace orvo
