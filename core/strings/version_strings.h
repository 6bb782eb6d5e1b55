// Fills in the title and version lines of our own package, in every language.
#pragma once

#include "platform/uefi/hii.h"
#include "platform/uefi/pages.h"

namespace orvo {

// With the version and the year of this build.
void SetVersionStrings();

// A copy of our package list with both lines filled in as SetVersionStrings fills them, for the
// registration, so that SetVersionStrings then finds nothing to write. Nothing when the list cannot
// be edited.
PageBlock WithVersionStrings(ByteView package_list);

// Says that the package was registered so filled in, which spares SetVersionStrings the reading.
void NoteVersionStringsRegistered(EFI_HII_HANDLE package);

// Overwrites both in the version line with the board firmware's, if it tells them.
void UpdateVersionString();

}  // namespace orvo
