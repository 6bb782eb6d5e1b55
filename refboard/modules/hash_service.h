// The board's hash service, SHA-256 only. The setup hashes the certificates of the secure boot keys
// with it.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

EFI_STATUS StartHashService();

}  // namespace orvo::refboard
