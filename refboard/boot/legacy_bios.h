// A simulated Legacy BIOS. It has a BBS table and keeps LegacyDevOrder as a real one does, but it
// runs no 16-bit code: a boot logs the priorities that it was given, and fails.
#pragma once

#include <vector>

#include "platform/uefi/load_option.h"

namespace orvo::refboard {

EFI_STATUS StartLegacyBios();

// Brings LegacyDevOrder up to date, and returns the option of each group of devices. There are
// none in a boot without the Legacy BIOS.
std::vector<LoadOption> LegacyOffers();

}  // namespace orvo::refboard
