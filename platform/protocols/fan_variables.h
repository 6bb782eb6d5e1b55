// The variables in which the board keeps its fans' settings, preset curves and calibration.
#pragma once

#include "platform/protocols/fan_config.h"
#include "platform/protocols/setup_variable.h"

namespace orvo {

inline constexpr EFI_GUID FAN_CALIBRATE_DATA_GUID = Guid("948343AC-A700-4FAB-91C1-AC27C16A0CC3");

inline constexpr VariableName kZFanVariable{u"ZFan", SETUP_VARIABLE_GUID};
inline constexpr VariableName kZFanConfigVariable{u"ZFanConfig", SETUP_VARIABLE_GUID};
inline constexpr VariableName kFanTypesVariable{u"SetupHWMFeatures", SETUP_VARIABLE_GUID};
inline constexpr VariableName kFanCalibrateFlag{u"FanCalibrateFlag", SETUP_VARIABLE_GUID};
inline constexpr VariableName kFanCalibrateData{u"FanCalibrateData", FAN_CALIBRATE_DATA_GUID};

// The processor's fan and the three of the chassis; the pump comes fifth where it has a place.
inline constexpr size_t kChipFanCount = 4;
inline constexpr size_t kControlledFanCount = 5;

template <typename T>
struct ByDrive {
  T pwm;
  T dc;

  T& operator[](FanDrive drive) { return drive == FanDrive::kDc ? dc : pwm; }
  const T& operator[](FanDrive drive) const { return drive == FanDrive::kDc ? dc : pwm; }
};

// The first two leave the drive type to what the board detects.
enum class FanControlMode : uint8_t { kFullSpeed, kAutomatic, kDc, kPwm };

// The duties are in percent.
struct FanSettings {
  FanControlMode control_mode;
  uint8_t profile;
  std::array<uint8_t, 2> other_0;
  uint8_t low_limit;  // In hundreds of RPM less one; 0 for none.
  uint8_t upper_temperature;
  uint8_t upper_duty;
  ByDrive<uint8_t> middle_temperature;
  ByDrive<uint8_t> middle_duty;
  ByDrive<uint8_t> lower_temperature;
  ByDrive<uint8_t> lower_duty;
  uint8_t option;  // kFanMayStop, or the fan keeps turning.
  std::array<uint8_t, 2> other_1;
};
// The option that lets a fan stop below the first inner point of its manual curve.
inline constexpr uint8_t kFanMayStop = 1;

using ZFanVariable = std::array<FanSettings, kControlledFanCount>;
static_assert(sizeof(ZFanVariable) == 90);

struct ZFanConfigVariable {
  using Temperatures = std::array<uint8_t, kFanCurvePoints>;

  struct BaseCurve {
    Temperatures temperatures;
    std::array<uint8_t, kFanCurvePoints - 1> duties;  // The last point is at full duty.
  };

  std::array<ByDrive<BaseCurve>, kControlledFanCount> standard;
  ByDrive<Temperatures> turbo_decrements;
  ByDrive<Temperatures> silent_increments;
};
static_assert(sizeof(ZFanConfigVariable) == 110);

// What the board found on each of its headers.
using FanTypes = std::array<uint8_t, 7>;
inline constexpr uint8_t kDetectedDcFan = 1;

enum class FanCalibration : uint32_t { kNone, kDc, kPwm };
using FanCalibrateFlags = std::array<FanCalibration, kChipFanCount>;

// The lowest duty at which each fan turns, in percent.
using FanCalibrateData = std::array<uint8_t, kChipFanCount>;

}  // namespace orvo
