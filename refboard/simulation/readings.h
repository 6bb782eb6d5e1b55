// Everything that the board measures. The simulation moves each reading, unless it is held from
// outside:
//
//   sensor cpu 850      holds the processor at 85.0 degrees
//   sensor cpu free     lets it go
//   sensor cpu          logs "sensor: cpu 850"
//
// The switch "hold" does the first from power-on, as in "cpu=850 12v=10799".
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

// In the units of the board's protocols. readings.cc has their names.
enum class Reading {
  kCpuTemperature,
  kBoardTemperature,
  kCpuFan,
  kChassisFan1,
  kChassisFan2,
  kChassisFan3,
  kPump,
  kCoreVoltage,
  kRail3V3,
  kRail5V,
  kRail12V,
  kSocVoltage,
  kDramVoltage,
  kDramAuxiliaryVoltage,
  kDramTerminationVoltage,
  kChipsetVoltage,
  kPllVoltage,
  kCpuClock,
  kBaseClock,
  kCpuRatio,
  kMemoryClock,
  kMemorySize,
};

int32_t Measure(Reading reading);
void Simulate(Reading reading, int32_t value);

EFI_STATUS StartReadings();

// The protocols through which they reach the setup.
EFI_STATUS StartSensors();
EFI_STATUS StartVoltageSources();
EFI_STATUS StartBoardData();

}  // namespace orvo::refboard
