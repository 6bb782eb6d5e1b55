// The fan-control chip, the drive select registers, and the module that calibrates the fans.
#pragma once

#include "platform/protocols/fan_config.h"

namespace orvo::refboard {

// For one of the first four fans. Until the setup programs its channel, the board's firmware has it
// follow the stored settings.
int32_t FanDuty(size_t fan, int32_t tenths_of_degree);

// The command "fan-chip" logs both banks and the drive select registers in hexadecimal.
EFI_STATUS StartFanChip();

// Answers the fan optimisation request with the calibration variables.
EFI_STATUS StartFanTuning();

}  // namespace orvo::refboard
