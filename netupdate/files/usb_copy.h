// Leaves a downloaded file on the USB drives, from which it can be flashed again without a network.
#pragma once

#include <string>

#include "platform/uefi/bytes.h"
#include "platform/uefi/types.h"

namespace orvo {

// Writes it to the root of each, in place of a file of that name. Reports the first failure.
EFI_STATUS CopyFileToUSB(const std::u16string& name, ByteView content);

}  // namespace orvo
