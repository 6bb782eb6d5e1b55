// The board's protocols for what it measures and what it found at POST.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

enum class Sensor : uint16_t {
  kNone = 0,
  kCpuTemperature = 2353,
  kBoardTemperature = 2355,
  kCpuFan = 2357,
  kChassisFan1 = 2359,
  kChassisFan2 = 2361,
  kChassisFan3 = 2363,
  kPump = 2365,
  kCoreVoltage = 2367,
  kRail3V3 = 2369,
  kRail5V = 2371,
  kRail12V = 2373,
};

struct SensorProtocol {
  static constexpr EFI_GUID kGuid = Guid("C41E7A93-6B05-4D28-B9F6-2E80D57A13C4");

  int32_t(EFIAPI* ReadTemperature)(Sensor);  // In tenths of a degree Celsius.
  int32_t(EFIAPI* ReadVoltage)(Sensor);      // In millivolts.
  int32_t(EFIAPI* ReadFanSpeed)(Sensor);     // In revolutions a minute.
};

struct BoardDataProtocol {
  static constexpr EFI_GUID kGuid = Guid("58B3D1F6-A92C-4E70-8451-9DC6E03B7F2A");

  uint32_t processor_mhz;
  uint32_t base_clock;  // In tenths of a megahertz.
  uint32_t ratio;       // In thousandths.
  uint32_t memory_mhz;
  uint32_t memory_mb;
};

struct ProcessorNameProtocol {
  static constexpr EFI_GUID kGuid = Guid("F109F361-370C-4D9C-B1AB-7CA2D4C8B3FF");

  struct Record {
    uint8_t other[16];
    const char* name;
  };

  EFI_STATUS(EFIAPI* GetRecord)(ProcessorNameProtocol*, size_t processor, const Record** record);
};

// Each supply that can be measured publishes this under a GUID of its own.
struct VoltageSource {
  EFI_STATUS(EFIAPI* Read)(uint64_t* millivolts);
};

struct DramVoltageProtocol : VoltageSource {
  static constexpr EFI_GUID kGuid = Guid("6895BF48-92A7-4AAE-BDC8-7E8B1231C4FF");
};

}  // namespace orvo
