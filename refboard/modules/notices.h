// The modules that the setup calls at fixed moments. Each logs its call as "notice: ...".
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

// Console ready, the first check of the POST keys, setup services ready, before and after a boot.
EFI_STATUS StartNotices();

// With the switch "os-folder" it wants the boot manager in that folder under \EFI to be run.
EFI_STATUS StartOsBootManagerPolicy();

}  // namespace orvo::refboard
