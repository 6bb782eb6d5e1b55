// The fans' curves as the setup shows and edits them, and publishes them to the board's modules.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

// The same numbers as the classes of their speeds among the board's values.
enum class FanItem : uint32_t {
  kCpu = 14,
  kChassis1,
  kChassis2,
  kChassis3,
  kUncontrolled1,
  kUncontrolled2,
  kPump,  // It has settings, but no channel of the fan chip.
};

enum class FanProfile : uint32_t { kStandard, kSilent, kTurbo, kManual, kFullSpeed };

enum class FanDrive : uint32_t { kPwm, kDc, kNotProgrammable };

inline constexpr size_t kFanCurvePoints = 5;
inline constexpr uint32_t kFullDuty = 255;

struct FanCurve {
  std::array<uint32_t, kFanCurvePoints> temperatures = {};  // In degrees Celsius.
  std::array<uint32_t, kFanCurvePoints> duties = {};

  friend constexpr bool operator==(const FanCurve&, const FanCurve&) = default;
};

constexpr uint32_t DutyFromPercent(uint32_t percent) { return (percent * kFullDuty + 50) / 100; }
constexpr uint32_t PercentFromDuty(uint32_t duty) {
  return static_cast<uint32_t>((uint64_t{duty} * 200 + kFullDuty) / (2 * uint64_t{kFullDuty}));
}

struct FanConfigRecord {
  // The curves do not lie in the order of the profiles.
  static constexpr std::array<size_t, 5> kCurveOfProfile = {0, 2, 1, 4, 3};

  orvo::FanItem FanItem = {};
  FanProfile Profile = FanProfile::kStandard;
  FanDrive DriveType = FanDrive::kPwm;
  bool OptionSupported = false;
  bool Option = false;  // The fan stops below the first inner point of its manual curve.
  uint16_t reserved = 0;
  std::array<FanCurve, 5> Curves = {};
  uint32_t StartTemperature = 0;  // With the next, where the manual curve starts.
  uint32_t MinimumDuty = 0;

  constexpr FanCurve& CurveOf(FanProfile profile) {
    return Curves[kCurveOfProfile[static_cast<size_t>(profile)]];
  }
  constexpr const FanCurve& CurveOf(FanProfile profile) const {
    return Curves[kCurveOfProfile[static_cast<size_t>(profile)]];
  }
};
static_assert(sizeof(FanConfigRecord) == 224 && offsetof(FanConfigRecord, Curves) == 16);

// Installed anew whenever the records were rebuilt.
struct FanConfigProtocol {
  static constexpr EFI_GUID kGuid = Guid("668A01C6-3A88-4C0A-9152-A1B83FB84196");

  std::array<FanConfigRecord, 7> fans;

  FanConfigRecord& operator[](FanItem fan) {
    return fans[static_cast<size_t>(fan) - static_cast<size_t>(FanItem::kCpu)];
  }
};

// Signalled to have the board measure its fans and rewrite the calibration variables.
inline constexpr EFI_GUID FAN_OPTIMIZATION_REQUEST_GUID =
    Guid("11E1E16E-6536-45B2-B4BD-1BD92C0516DC");

}  // namespace orvo
