// Turns a fan's curve into the registers of its channel of the fan-control chip.
#pragma once

#include "platform/protocols/fan_config.h"
#include "platform/protocols/fan_controller.h"

namespace orvo {

// With `may_stop`, the manual profile stops the fan below its first inner point. Without the chip
// nothing happens.
void ProgramFanCurve(fan_chip::Channel channel, const FanConfigRecord& record, FanProfile profile,
                     bool may_stop);

}  // namespace orvo
