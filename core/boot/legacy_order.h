// Keeps LegacyDevOrder true to the legacy boot options: one group for each, in the boot order, with
// its enabled devices first.
#pragma once

#include <vector>

#include "platform/uefi/pool.h"

namespace orvo {

// Gives each legacy option its group and its devices. An option for which there is no group leaves
// both the boot order and the option list; a group without an option is dropped.
EFI_STATUS RebuildLegacyDevOrder(std::vector<uint16_t>& boot_order);

// Loads the defaults of the cached value. The image's groups may come in any order; an option that
// has none there keeps the one that it has.
EFI_STATUS SortLegacyDevOrderByBootOrder(Buffer& cached, ByteView image);

// Stores the cached value, its groups in the stored boot order, and DisabledDevs with it.
EFI_STATUS SaveBootOrderChanges();

}  // namespace orvo
