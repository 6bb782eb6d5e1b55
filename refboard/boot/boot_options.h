// The board's care of the Boot#### variables: one for each thing that it can boot.
#pragma once

#include <span>

#include "platform/uefi/load_option.h"

namespace orvo::refboard {

// The VM firmware makes an option and two hot keys for its own menu at every power-on. A board has
// no such menu, so they go before the setup can see them. The option comes back, out of BootOrder,
// when boot services end: at the next power-on the VM firmware writes its menu over the lowest
// number that BootOrder lacks, and that number must stay its own, not one that an operating
// system has given to an option of the user's and then left out of the order.
EFI_STATUS RemoveVmMenuOption();

// An option is made when its device first appears, and removed when the device has gone. In
// between it is the user's: one that was disabled stays so. One that was deleted or spoilt comes
// back at the next boot, as a device that is there must be bootable.
void RefreshBootOptions(std::span<const LoadOption> offers);

}  // namespace orvo::refboard
