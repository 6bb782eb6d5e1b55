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

inline constexpr EFI_GUID kCoreSupply = Guid("2AE82C66-56F0-47CC-AC88-6413DF3D2B13");
inline constexpr EFI_GUID kSocSupply = Guid("6AFC9097-9A43-4BDC-80BF-487167967DB8");
inline constexpr EFI_GUID kDramSupply = Guid("6895BF48-92A7-4AAE-BDC8-7E8B1231C4FF");
inline constexpr EFI_GUID kChipsetSupply = Guid("D9E31335-3EAE-43A0-927D-353E730E9C02");
inline constexpr EFI_GUID kDramAuxiliarySupply = Guid("7A820971-026C-4413-8509-D128274A2B7B");
inline constexpr EFI_GUID kPllSupply = Guid("100B7135-7E0D-4F78-A011-5CBD6839E92A");
inline constexpr EFI_GUID kDramTerminationSupply = Guid("9655D846-8F47-4C1C-BC18-97C1837393AE");
inline constexpr EFI_GUID kFirstSpareSupply = Guid("BA096440-09FB-4703-A9FB-10EF9CA40778");
inline constexpr EFI_GUID kSecondSpareSupply = Guid("B5C460EC-F065-4B46-A46C-57A579B0BDA3");

struct DramVoltageProtocol : VoltageSource {
  static constexpr EFI_GUID kGuid = kDramSupply;
};

struct SmbiosMemoryProtocol {
  static constexpr EFI_GUID kGuid = Guid("2B1A35EE-E799-40B4-A7BB-B3EA3535D1C7");

  struct Module {
    const char16_t* name;
    uint64_t size_mb;
    uint64_t speed_mhz;
  };

  // Fails for an empty slot.
  EFI_STATUS(EFIAPI* GetModule)(uint8_t slot, Module* module);
};

}  // namespace orvo
