// Fits the board's default LegacyDevOrder to the legacy devices that are there now.
#pragma once

#include "platform/uefi/pool.h"

namespace orvo {

bool IsUsbDevicePath(EFI_HANDLE device);

// The image's groups in the order of the stored value, or the stored value itself when the image
// has no like for one of its groups. Empty when the two differ in size or the image is malformed.
Buffer MapLegacyDevOrderToBbs(ByteView image);

}  // namespace orvo
