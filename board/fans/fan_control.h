// The fans' settings: built from the board's variables for the pages to show, and stored back and
// put into effect when the user chooses. `ZFan` changes in the cache, the chip at once.
#pragma once

#include "platform/protocols/fan_config.h"

namespace orvo {

// Rebuilds the records from the variables, and publishes them.
void LoadFanConfig();

// The fan's settings for the drive type that it has now.
FanConfigRecord& LiveFanConfig(FanItem fan);

// Switches the fan's header over, and its live record to the settings for that drive type.
void ApplyFanControlMode(FanItem fan, FanDrive drive);

// The curve counts for the manual profile only, and the option only for that profile in DC mode.
void SetFanProfile(FanItem fan, FanProfile profile, const FanCurve& manual_curve, FanDrive drive,
                   bool option);

// Has the board measure how slowly each fan can turn. LoadFanConfig takes the results up.
void RequestFanOptimization();

// Spreads the temperatures out between the start and the ceiling of manual curves.
void ClampFanCurve(FanCurve& curve, uint32_t start_temperature);

}  // namespace orvo
