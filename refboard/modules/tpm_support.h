// The board's TPM support: a TPM 2.0 whose SHA-256 bank is active. With the switch "tpm-chip" off,
// nothing answers where a discrete one would.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

EFI_STATUS StartTpmSupport();

}  // namespace orvo::refboard
