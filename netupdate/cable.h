// The wired connection: one DHCP exchange through the firmware's driver.
#pragma once

#include "netupdate/transport/addresses.h"

namespace orvo {

// Gives our address, the mask and a default route, or fails after about eleven seconds. The
// interface is left as it was: each session is configured from the lease.
EFI_STATUS EFIAPI Cable_Init(EFI_HANDLE controller, RouteTable& lease);

}  // namespace orvo
