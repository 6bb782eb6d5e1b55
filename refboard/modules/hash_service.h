// The board's hash service and its TPM support.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

// SHA-256 only.
EFI_STATUS StartHashService();

// A TPM 2.0 whose SHA-256 bank is active. With the switch "tpm-chip" off, nothing answers where a
// discrete one would.
EFI_STATUS StartTpmSupport();

}  // namespace orvo::refboard
