// The vendor GUID of the reference board's own variables and device paths.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

inline constexpr EFI_GUID kBoardVendor = Guid("3E8A61C7-52D9-4B0F-9A14-C76F20B5D83E");

}  // namespace orvo::refboard
