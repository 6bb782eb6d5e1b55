// The board's TPM support. When the firmware's TPM 2.0 driver has found a TPM, it reports that
// TPM's PCR banks; without one it simulates a TPM 2.0 whose SHA-256 bank is active, and with the
// switch "tpm-chip" off, nothing answers where a discrete one would.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

EFI_STATUS StartTpmSupport();

}  // namespace orvo::refboard
