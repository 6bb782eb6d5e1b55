// Marks each network interface with the older IP4 Config protocol, which the platform lacks and by
// which the setup counts the interfaces that can take fixed addresses.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

EFI_STATUS StartIp4Config();

}  // namespace orvo::refboard
