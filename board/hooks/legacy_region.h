// Copies of the firmware's tables below 1 MiB, for systems that start through UEFI and yet search
// for them there.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

// EFI_NOT_FOUND without ACPI tables.
EFI_STATUS PublishTablesToLegacyRegion();

// The compatibility support module brings a copy of its own, and a system must not find two.
void EraseLegacyRsdpCopy();

}  // namespace orvo
