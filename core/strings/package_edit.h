// Edits strings in a package list before it is registered. A text that the driver computes from
// numbers it already has is then in the database from the start, which spares a write in each
// language: the firmware rebuilds a package for every string that is set.
#pragma once

#include <span>
#include <string>

#include "platform/uefi/hii.h"
#include "platform/uefi/pages.h"

namespace orvo {

struct StringEdit {
  EFI_STRING_ID id;
  void (*edit)(std::u16string& text);
};

// A copy of the list in which every string package has its strings of those ids edited; in pages,
// which the firmware takes back for far less than a pool block this size. Nothing when the list is
// malformed, or holds before the last of those strings a block of a kind that only the database
// itself rewrites; the caller then registers the list as it is.
PageBlock EditPackageListStrings(ByteView list, std::span<const StringEdit> edits);

}  // namespace orvo
