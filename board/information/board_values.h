// What the board measures, as plain numbers.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

// Voltages are in millivolts, temperatures in degrees Celsius, fan speeds in RPM.
enum class BoardValueClass : int32_t {
  kCpuClock,   // MHz.
  kBaseClock,  // Tenths of a MHz.
  kCpuRatio,   // Thousandths.
  kCoreVoltage,
  kCpuTemperature,
  kBoardTemperature,
  kMemoryClock = 7,  // MHz.
  kDramVoltage,
  kSpareVoltage,  // Has no source.
  kMemorySize,    // MB.
  kRail12V,
  kRail5V,
  kRail3V3,
  kCpuFan,
  kChassisFan1,
  kChassisFan2,
  kChassisFan3,
  kSpareFan1,
  kSpareFan2,
  kPump,
};

// 0 when the board cannot tell. A sensor's negative reading is sign-extended.
uint64_t GetBoardValue(BoardValueClass value_class);

// The millivolts of the supply with that GUID, or 0.
uint64_t ReadSupplyVoltage(const EFI_GUID& supply);

}  // namespace orvo
