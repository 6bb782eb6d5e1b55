#include "board/information/board_values.h"

#include "platform/protocols/board_readings.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

constexpr int32_t kTenthsInADegree = 10;

uint64_t BoardData(uint32_t BoardDataProtocol::*field) {
  const auto* data = LocateProtocol<BoardDataProtocol>();
  return data != nullptr ? data->*field : 0;
}

template <typename Reader>
int64_t ReadSensor(Reader SensorProtocol::*reader, Sensor sensor) {
  const auto* sensors = LocateProtocol<SensorProtocol>();
  return sensors != nullptr ? (sensors->*reader)(sensor) : 0;
}

uint64_t Temperature(Sensor sensor) {
  return ReadSensor(&SensorProtocol::ReadTemperature, sensor) / kTenthsInADegree;
}
uint64_t Voltage(Sensor sensor) { return ReadSensor(&SensorProtocol::ReadVoltage, sensor); }
uint64_t FanSpeed(Sensor sensor) { return ReadSensor(&SensorProtocol::ReadFanSpeed, sensor); }

}  // namespace

uint64_t GetBoardValue(BoardValueClass value_class) {
  using enum BoardValueClass;
  switch (value_class) {
    case kCpuClock:
      return BoardData(&BoardDataProtocol::processor_mhz);
    case kBaseClock:
      return BoardData(&BoardDataProtocol::base_clock);
    case kCpuRatio:
      return BoardData(&BoardDataProtocol::ratio);
    case kMemoryClock:
      return BoardData(&BoardDataProtocol::memory_mhz);
    case kMemorySize:
      return BoardData(&BoardDataProtocol::memory_mb);
    case kCpuTemperature:
      return Temperature(Sensor::kCpuTemperature);
    case kBoardTemperature:
      return Temperature(Sensor::kBoardTemperature);
    case kCoreVoltage:
      return Voltage(Sensor::kCoreVoltage);
    case kDramVoltage:
      return ReadSupplyVoltage(kDramSupply);
    case kRail12V:
      return Voltage(Sensor::kRail12V);
    case kRail5V:
      return Voltage(Sensor::kRail5V);
    case kRail3V3:
      return Voltage(Sensor::kRail3V3);
    case kCpuFan:
      return FanSpeed(Sensor::kCpuFan);
    case kChassisFan1:
      return FanSpeed(Sensor::kChassisFan1);
    case kChassisFan2:
      return FanSpeed(Sensor::kChassisFan2);
    case kChassisFan3:
      return FanSpeed(Sensor::kChassisFan3);
    case kSpareFan1:
    case kSpareFan2:
      return FanSpeed(Sensor::kNone);
    case kPump:
      return FanSpeed(Sensor::kPump);
    default:
      return 0;
  }
}

uint64_t ReadSupplyVoltage(const EFI_GUID& supply) {
  void* source = nullptr;
  uint64_t millivolts = 0;
  if (Failed(Boot().LocateProtocol(&supply, nullptr, &source)) || source == nullptr ||
      Failed(static_cast<VoltageSource*>(source)->Read(&millivolts))) {
    return 0;
  }
  return millivolts;
}

}  // namespace orvo
