#include "board/fans/fan_chip.h"

#include <algorithm>

#include "platform/protocols/fan_controller.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

using fan_chip::kAutomatic;
using fan_chip::kEnable;
using fan_chip::kSlopeMask;
using fan_chip::Register;

struct CurvePoint {
  uint8_t temperature;
  uint8_t duty;
};

CurvePoint PointOf(const FanCurve& curve, size_t index) {
  return {static_cast<uint8_t>(std::min<uint32_t>(curve.temperatures[index], UINT8_MAX)),
          static_cast<uint8_t>(std::min(curve.duties[index], kFullDuty))};
}

CurvePoint AtFullDuty(CurvePoint point) { return {point.temperature, kFullDuty}; }

// What the chip cannot follow becomes its steepest slope, which errs on the side of cooling.
uint8_t Slope(CurvePoint from, CurvePoint to) {
  const int32_t rise = to.duty - from.duty;
  const int32_t run = to.temperature - from.temperature;
  if (run <= 0 || rise < 0) return kSlopeMask;
  return static_cast<uint8_t>(std::min<int32_t>(rise * fan_chip::kSlopeUnit / run, kSlopeMask));
}

class ChannelProgrammer {
 public:
  ChannelProgrammer(const FanControllerProtocol& chip, fan_chip::Channel channel)
      : chip_(chip), channel_(channel) {}

  void ProgramFanCurveProfile(CurvePoint start, CurvePoint bend, CurvePoint end) {
    const uint8_t slope = Slope(start, bend);
    Write(channel_.BendSlopeChange(), 0);
    Write(channel_.Control(), kAutomatic);
    WriteFirstSegment(start, end, slope);
    Write(channel_.Hysteresis(), 0);
    WriteBend(bend, Slope(bend, end) - slope);
    Latch();
  }

  void ProgramFanCurveLinear(CurvePoint start, CurvePoint end) {
    Write(channel_.Control(), kAutomatic);
    WriteFirstSegment(start, end, Slope(start, end));
    Write(channel_.Hysteresis(), 0);
    ClearBend();
    Latch();
  }

  // A curve that flattens towards its end becomes one straight line.
  void ProgramFanCurveManual(CurvePoint start, CurvePoint bend, CurvePoint end, bool may_stop) {
    uint8_t first = Slope(start, bend);
    uint8_t second = Slope(bend, end);
    if (first > second && end.temperature > start.temperature) first = second = Slope(start, end);
    Write(channel_.BendSlopeChange(), 0);
    WriteFirstSegment(start, end, (Read(channel_.Slope()) & ~kSlopeMask) | first);
    WriteBend(bend, second - first);
    Latch();
    Write(channel_.Control(), may_stop ? start.temperature : kAutomatic);
  }

  void SetFanFullSpeed() {
    Write(channel_.Control(), kAutomatic);
    Write(channel_.StartDuty(), kFullDuty);
    ClearBend();
  }

 private:
  uint8_t Read(Register from) const {
    uint8_t value = 0;
    chip_.Read(from.bank, from.number, &value);
    return value;
  }

  void Write(Register to, int value) {
    chip_.Write(to.bank, to.number, static_cast<uint8_t>(value));
  }

  void WriteFirstSegment(CurvePoint start, CurvePoint end, int slope) {
    Write(channel_.StartTemperature(), start.temperature);
    Write(channel_.FullSpeedTemperature(), end.temperature);
    Write(channel_.StartDuty(), start.duty);
    Write(channel_.Slope(), slope);
  }

  void WriteBend(CurvePoint bend, int slope_change) {
    Write(channel_.BendTemperature(), bend.temperature);
    Write(channel_.BendHysteresis(), 0);
    Write(channel_.BendSlopeChange(), slope_change | kEnable);
    ClearFurtherSegments();
  }

  void ClearBend() {
    Write(channel_.BendSlopeChange(), 0);
    ClearFurtherSegments();
  }

  void ClearFurtherSegments() {
    Write(channel_.ThirdSegment(), 0);
    Write(channel_.FourthSegment(), 0);
  }

  void Latch() {
    Write(channel_.Mode(), Read(channel_.Mode()) | kEnable);
    Write(fan_chip::kApply, Read(fan_chip::kApply) | kEnable);
    Write(fan_chip::kApply, Read(fan_chip::kApply) & ~kEnable);
  }

  const FanControllerProtocol& chip_;
  fan_chip::Channel channel_;
};

void ProgramFanCurve(fan_chip::Channel channel, const FanConfigRecord& record, FanProfile profile,
                     bool may_stop) {
  const auto* chip = LocateProtocol<FanControllerProtocol>();
  if (chip == nullptr) return;
  ChannelProgrammer programmer(*chip, channel);
  const auto point = [&](size_t index) { return PointOf(record.CurveOf(profile), index); };
  if (profile == FanProfile::kFullSpeed) {
    programmer.SetFanFullSpeed();
  } else if (profile == FanProfile::kManual) {
    programmer.ProgramFanCurveManual(point(1), point(2), point(3), may_stop);
  } else if (record.DriveType == FanDrive::kPwm) {
    programmer.ProgramFanCurveProfile(point(0), point(1), AtFullDuty(point(2)));
  } else {
    programmer.ProgramFanCurveLinear(point(0), AtFullDuty(point(1)));
  }
}

}  // namespace

void ProgramCpuFanCurve(const FanConfigRecord& record, FanProfile profile, bool /*may_stop*/) {
  ProgramFanCurve(fan_chip::Channel(1), record, profile, false);
}

void ProgramChassisFan1Curve(const FanConfigRecord& record, FanProfile profile, bool may_stop) {
  ProgramFanCurve(fan_chip::Channel(2), record, profile, may_stop);
}

void ProgramChassisFan2Curve(const FanConfigRecord& record, FanProfile profile, bool may_stop) {
  ProgramFanCurve(fan_chip::Channel(3), record, profile, may_stop);
}

void ProgramChassisFan3Curve(const FanConfigRecord& record, FanProfile profile, bool may_stop) {
  ProgramFanCurve(fan_chip::Channel(4), record, profile, may_stop);
}

}  // namespace orvo
