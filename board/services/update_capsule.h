// Finds the BIOS update that the platform hands over in a flash-update boot.
#pragma once

#include "platform/uefi/bytes.h"
#include "platform/uefi/types.h"

namespace orvo {

// The image with its own capsule header, where the platform put it; empty when there is none.
ByteView FindUpdateCapsule();

// The same within one capsule, which may wrap the image in a header of the given GUID.
ByteView UpdateImageIn(ByteView capsule, const EFI_GUID& wrapper);

}  // namespace orvo
