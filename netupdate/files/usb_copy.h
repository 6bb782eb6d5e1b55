// Leaves a downloaded file on the USB drives, from which it can be flashed again without a network.
#pragma once

#include <string>

#include "platform/uefi/bytes.h"
#include "platform/uefi/types.h"

namespace orvo {

// Writes it to the root of each. A file of that name is replaced only if this boot's copies made
// it; any other is left as it is, and that drive counts as failed unless it holds these very bytes.
// Reports the first failure.
EFI_STATUS CopyFileToUSB(const std::u16string& name, ByteView content);

}  // namespace orvo
