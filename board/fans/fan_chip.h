// Turns a fan's curve into the registers of its channel of the fan-control chip.
#pragma once

#include "platform/protocols/fan_config.h"

namespace orvo {

// With `may_stop`, the manual profile stops a chassis fan below its first inner point; the
// processor's fan never stops. Without the chip nothing happens.
using FanProgrammer = void(const FanConfigRecord& record, FanProfile profile, bool may_stop);

FanProgrammer ProgramCpuFanCurve;
FanProgrammer ProgramChassisFan1Curve;
FanProgrammer ProgramChassisFan2Curve;
FanProgrammer ProgramChassisFan3Curve;

}  // namespace orvo
