#include "board/fans/fan_control.h"

#include "board/fans/fan_chip.h"
#include "board/services/setup_services.h"
#include "core/hardware.h"
#include "platform/protocols/board_registers.h"
#include "platform/protocols/fan_controller.h"
#include "platform/protocols/fan_variables.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

constexpr uint32_t kManualCeiling = 75;
constexpr uint32_t kPointDistance = 5;
constexpr uint8_t kFullPercent = 100;
constexpr ByDrive<uint32_t> kUncalibratedDuty = {51, 153};
constexpr ByDrive<FanCalibration> kCalibratedAs = {FanCalibration::kPwm, FanCalibration::kDc};
constexpr ByDrive<FanControlMode> kControlModes = {FanControlMode::kPwm, FanControlMode::kDc};
constexpr FanCurve kFullSpeedCurve = {{0, 100, 100, 100, 100},
                                      {kFullDuty, kFullDuty, kFullDuty, kFullDuty, kFullDuty}};

// The inner points of a curve.
enum Point : size_t { kLower = 1, kMiddle, kUpper };

struct ControlledFan {
  FanItem item;
  size_t block;   // In `ZFan`, `ZFanConfig`, the calibration and the drive select registers.
  size_t header;  // Among the detected types.
  FanProgrammer* program;
  uint32_t start_temperature = 0;

  bool HasChannel() const { return program != nullptr; }
};

constexpr ControlledFan kControlledFans[] = {
    {FanItem::kCpu, 0, 0, ProgramCpuFanCurve},
    {FanItem::kChassis1, 1, 2, ProgramChassisFan1Curve},
    {FanItem::kChassis2, 2, 3, ProgramChassisFan2Curve},
    {FanItem::kChassis3, 3, 4, ProgramChassisFan3Curve},
    {FanItem::kPump, 4, 6, nullptr, 20},
};

const ControlledFan* FindControlledFan(FanItem item) {
  for (const ControlledFan& fan : kControlledFans) {
    if (fan.item == item) return &fan;
  }
  return nullptr;
}

FanConfigRecord BlankRecord(FanItem item, FanDrive drive, uint32_t start_temperature) {
  FanConfigRecord record = {.FanItem = item,
                            .DriveType = drive,
                            .OptionSupported = drive == FanDrive::kDc && item != FanItem::kCpu,
                            .StartTemperature = start_temperature,
                            .MinimumDuty = kUncalibratedDuty[drive]};
  record.CurveOf(FanProfile::kFullSpeed) = kFullSpeedCurve;
  return record;
}

struct Fans {
  Fans() {
    for (const ControlledFan& fan : kControlledFans) {
      templates[fan.block] = {BlankRecord(fan.item, FanDrive::kPwm, fan.start_temperature),
                              BlankRecord(fan.item, FanDrive::kDc, fan.start_temperature)};
      live[fan.item] = templates[fan.block].pwm;
    }
    for (const FanItem item : {FanItem::kUncontrolled1, FanItem::kUncontrolled2}) {
      live[item] = BlankRecord(item, FanDrive::kNotProgrammable, 0);
    }
  }

  std::array<ByDrive<FanConfigRecord>, kControlledFanCount> templates;
  FanConfigProtocol live;
  PublishedProtocol published;
};

ModuleState<Fans> g_fans;

// What the board has found out about its fans.
struct Findings {
  FanTypes types = ReadVariable<FanTypes>(kFanTypesVariable).value_or(FanTypes{});
  FanCalibrateFlags calibrated =
      ReadVariable<FanCalibrateFlags>(kFanCalibrateFlag).value_or(FanCalibrateFlags{});
  std::optional<FanCalibrateData> lowest_percent =
      ReadVariable<FanCalibrateData>(kFanCalibrateData);
};

uint8_t CpuFanOffset() {
  auto* board = LocateProtocol<BoardRegisterProtocol>();
  uint32_t version = 0;
  uint8_t offset = 0;
  if (board == nullptr || Failed(board->GetVersion(board, &version)) ||
      Failed(board->Read(board, BoardRegister::kCpuFanOffset, &offset))) {
    return 0;
  }
  return offset;
}

uint32_t StoredDuty(uint8_t percent) { return DutyFromPercent(std::min(percent, kFullPercent)); }

uint8_t StoredPercent(uint32_t duty) {
  return static_cast<uint8_t>(PercentFromDuty(std::min(duty, kFullDuty)));
}

FanDrive DriveOf(const ControlledFan& fan, const FanSettings& settings, const Findings& findings) {
  const bool is_dc = settings.control_mode <= FanControlMode::kAutomatic
                         ? findings.types[fan.header] == kDetectedDcFan
                         : settings.control_mode == FanControlMode::kDc;
  return is_dc ? FanDrive::kDc : FanDrive::kPwm;
}

// One that does not exist cannot leave the fan too slow.
FanProfile ProfileOf(const FanSettings& settings) {
  if (settings.control_mode == FanControlMode::kFullSpeed) return FanProfile::kFullSpeed;
  return std::min(FanProfile{settings.profile}, FanProfile::kFullSpeed);
}

uint32_t MinimumDuty(const ControlledFan& fan, FanDrive drive, const Findings& findings) {
  const bool is_calibrated = fan.HasChannel() && findings.lowest_percent &&
                             findings.calibrated[fan.block] == kCalibratedAs[drive];
  return is_calibrated ? StoredDuty((*findings.lowest_percent)[fan.block])
                       : kUncalibratedDuty[drive];
}

void LoadPresetCurves(FanConfigRecord& record, const ZFanConfigVariable& presets, size_t block,
                      uint8_t offset) {
  const FanDrive drive = record.DriveType;
  const ZFanConfigVariable::BaseCurve& base = presets.standard[block][drive];
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    const bool is_offset = i == kLower || (i == kMiddle && drive == FanDrive::kPwm);
    const auto place = [&](FanProfile profile, int shift) {
      FanCurve& curve = record.CurveOf(profile);
      curve.temperatures[i] = std::max(base.temperatures[i] + shift - (is_offset ? offset : 0), 0);
      curve.duties[i] = i < base.duties.size() ? base.duties[i] : kFullDuty;
    };
    place(FanProfile::kStandard, 0);
    place(FanProfile::kTurbo, -presets.turbo_decrements[drive][i]);
    place(FanProfile::kSilent, presets.silent_increments[drive][i]);
  }
}

void LoadManualCurve(FanConfigRecord& record, const FanSettings& settings) {
  const FanDrive drive = record.DriveType;
  FanCurve& curve = record.CurveOf(FanProfile::kManual);
  curve = {{record.StartTemperature, settings.lower_temperature[drive],
            settings.middle_temperature[drive], settings.upper_temperature, kManualCeiling},
           {record.MinimumDuty, StoredDuty(settings.lower_duty[drive]),
            StoredDuty(settings.middle_duty[drive]), StoredDuty(settings.upper_duty), kFullDuty}};
  ClampFanCurve(curve, record.StartTemperature);
}

void LoadFan(const ControlledFan& fan, const FanSettings& settings,
             const ZFanConfigVariable& presets, const Findings& findings) {
  ByDrive<FanConfigRecord>& templates = g_fans->templates[fan.block];
  const FanDrive drive = DriveOf(fan, settings, findings);
  const uint8_t offset = fan.item == FanItem::kCpu ? CpuFanOffset() : 0;
  templates[drive].MinimumDuty = MinimumDuty(fan, drive, findings);
  for (FanConfigRecord* record : {&templates.pwm, &templates.dc}) {
    record->Profile = ProfileOf(settings);
    record->Option = record->OptionSupported && settings.option == kFanMayStop;
    LoadPresetCurves(*record, presets, fan.block, offset);
    LoadManualCurve(*record, settings);
  }
  g_fans->live[fan.item] = templates[drive];
}

void SetBits(EFI_PHYSICAL_ADDRESS address, uint32_t bits, bool on) {
  const auto value = ReadMmio<uint32_t>(address);
  WriteMmio<uint32_t>(address, on ? value | bits : value & ~bits);
}

void SetFanControlMode(FanSettings& settings, FanProfile profile, FanDrive drive) {
  settings.control_mode =
      profile == FanProfile::kFullSpeed ? FanControlMode::kFullSpeed : kControlModes[drive];
}

void StoreManualCurve(FanSettings& settings, const FanCurve& curve, FanDrive drive,
                      uint32_t minimum_duty) {
  const auto temperature = [&curve](Point point, uint32_t highest = UINT8_MAX) {
    return static_cast<uint8_t>(std::min(curve.temperatures[point], highest));
  };
  settings.lower_temperature[drive] = temperature(kLower);
  settings.lower_duty[drive] = StoredPercent(std::max(curve.duties[kLower], minimum_duty));
  settings.middle_temperature[drive] = temperature(kMiddle);
  settings.middle_duty[drive] = StoredPercent(curve.duties[kMiddle]);
  settings.upper_temperature = temperature(kUpper, kManualCeiling);
  settings.upper_duty =
      curve.duties[kUpper] < minimum_duty ? kFullPercent : StoredPercent(curve.duties[kUpper]);
}

}  // namespace

void LoadFanConfig() {
  const auto* settings = FindVariableBuffer<ZFanVariable>(kZFanVariable);
  const auto* presets = FindVariableBuffer<ZFanConfigVariable>(kZFanConfigVariable);
  if (settings != nullptr && presets != nullptr) {
    const Findings findings;
    for (const ControlledFan& fan : kControlledFans) {
      LoadFan(fan, (*settings)[fan.block], *presets, findings);
    }
  }
  g_fans->published.Install(&g_fans->live);
}

FanConfigRecord& LiveFanConfig(FanItem fan) { return g_fans->live[fan]; }

void ApplyFanControlMode(FanItem fan, FanDrive drive) {
  const ControlledFan* controlled = FindControlledFan(fan);
  if (controlled == nullptr) return;
  if (drive == FanDrive::kPwm || drive == FanDrive::kDc) {
    const uint32_t bit = fan_chip::kFirstDriveBit << controlled->block;
    SetBits(fan_chip::kDriveEnable, bit, true);
    SetBits(fan_chip::kDrivePwm, bit, drive == FanDrive::kPwm);
  }
  g_fans->live[fan] = g_fans->templates[controlled->block][drive];
}

void SetFanProfile(FanItem fan, FanProfile profile, const FanCurve& manual_curve, FanDrive drive,
                   bool option) {
  const ControlledFan* controlled = FindControlledFan(fan);
  auto* all_settings = FindVariableBuffer<ZFanVariable>(kZFanVariable);
  if (controlled == nullptr || all_settings == nullptr || profile > FanProfile::kFullSpeed) return;
  if (!controlled->HasChannel() && profile != FanProfile::kManual) return;

  FanSettings& settings = (*all_settings)[controlled->block];
  FanConfigRecord& record = g_fans->templates[controlled->block][drive];
  FanConfigRecord& live = g_fans->live[fan];
  SetFanControlMode(settings, profile, drive);
  live.Profile = profile;
  if (profile != FanProfile::kFullSpeed) settings.profile = static_cast<uint8_t>(profile);
  if (profile == FanProfile::kManual) {
    if (record.OptionSupported) {
      live.Option = option;
      settings.option = option ? kFanMayStop : 0;
    }
    record.CurveOf(profile) = live.CurveOf(profile) = manual_curve;
    StoreManualCurve(settings, manual_curve, drive, live.MinimumDuty);
  }

  if (controlled->HasChannel()) {
    controlled->program(record, profile, record.OptionSupported && option);
  }
}

void RequestFanOptimization() { SignalProtocolEvent(FAN_OPTIMIZATION_REQUEST_GUID); }

void ClampFanCurve(FanCurve& curve, uint32_t start_temperature) {
  auto& temperatures = curve.temperatures;
  temperatures.front() = start_temperature;
  for (uint32_t i = kLower; i < kFanCurvePoints; ++i) {
    temperatures[i] = std::max(temperatures[i], start_temperature + kPointDistance * (i - 1));
  }
  temperatures.back() = std::min(temperatures.back(), kManualCeiling);
  temperatures[kUpper] = std::min(temperatures[kUpper], temperatures.back());
  temperatures[kMiddle] = std::min(temperatures[kMiddle], temperatures[kUpper] - kPointDistance);
  temperatures[kLower] = std::min(temperatures[kLower], temperatures[kMiddle] - kPointDistance);
}

}  // namespace orvo
