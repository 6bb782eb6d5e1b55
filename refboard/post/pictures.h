// What the board adds to the logo screen, and what it takes away.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

// The virtual machine's firmware has drawn a logo of its own, and told the operating system of it.
EFI_STATUS RemovePlatformLogo();

// One badge: the image file that the switch "badge" holds, placed by "badge-alignment", "badge-x"
// and "badge-y".
EFI_STATUS StartBadging();

// Asks for the boot flow that draws the BMP file in the switch "boot-flow-image", at
// "boot-flow-image-x" and "boot-flow-image-y".
EFI_STATUS StartBootFlowImage();

}  // namespace orvo::refboard
