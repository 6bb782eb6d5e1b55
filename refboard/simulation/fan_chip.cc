/*
 * Works out a fan's duty from the chip's registers, which callers reach one byte at a time through
 * the published protocol. FanDuty has three sources, in this order: a channel that has been
 * programmed, the curve in the published fan settings, and the power-on curve. Temperatures come
 * in as tenths of a degree, while registers and curves hold whole degrees. The calibration stands
 * apart from this: it answers an event by storing two variables.
 */
#include "refboard/simulation/fan_chip.h"

#include "platform/protocols/fan_controller.h"
#include "platform/protocols/fan_variables.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"
#include "refboard/outside/commands.h"
#include "refboard/simulation/register_bus.h"

namespace orvo::refboard {
namespace {

using fan_chip::kEnable;
using fan_chip::kSlopeMask;

constexpr size_t kBankCount = 3;
constexpr size_t kBankSize = 0x80;
constexpr size_t kBytesInLine = 16;
constexpr int32_t kTenths = 10;
constexpr auto kFull = static_cast<int32_t>(kFullDuty);

// What the firmware goes by before the setup has told it of the settings.
constexpr FanCurve kPowerOnCurve = {{20, 35, 50, 65, 75}, {51, 77, 128, 191, kFullDuty}};

// The lowest duty at which each of the fitted fans turns.
constexpr ByDrive<FanCalibrateData> kLowestPercent = {{14, 17, 16, 18}, {36, 42, 40, 44}};

struct FanChip {
  std::array<std::array<uint8_t, kBankSize>, kBankCount> banks = {};
  uint64_t drive_enable = 0;
  uint64_t drive_pwm = 0;
  FanControllerProtocol protocol = {};
  PublishedProtocol published;
  Event request;
};

ModuleState<FanChip> g_chip;

uint8_t At(fan_chip::Register where) { return g_chip->banks[where.bank][where.number]; }

EFI_STATUS EFIAPI Read(uint8_t bank, uint8_t number, uint8_t* value) {
  if (bank >= kBankCount || number >= kBankSize) return EFI_INVALID_PARAMETER;
  *value = At({bank, number});
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Write(uint8_t bank, uint8_t number, uint8_t value) {
  if (bank >= kBankCount || number >= kBankSize) return EFI_INVALID_PARAMETER;
  g_chip->banks[bank][number] = value;
  return EFI_SUCCESS;
}

// A curve counts once its channel's mode is set; a start at full duty needs no curve.
bool IsProgrammed(fan_chip::Channel channel) {
  return (At(channel.Mode()) & kEnable) || At(channel.StartDuty()) == kFullDuty;
}

int32_t ProgrammedDuty(fan_chip::Channel channel, int32_t tenths) {
  // In tenths, and negative below the limit: a register of 40 at 455 tenths gives 55.
  const auto above = [tenths](fan_chip::Register limit) { return tenths - kTenths * At(limit); };
  // Any control value but kAutomatic is a temperature below which the fan stops: with 30, a
  // reading of 299 tenths gives 0 and 300 goes on.
  if (At(channel.Control()) != fan_chip::kAutomatic && above(channel.Control()) < 0) return 0;
  if (above(channel.FullSpeedTemperature()) >= 0) return kFull;

  const int32_t slope = At(channel.Slope()) & kSlopeMask;
  int32_t rise = slope * std::max(above(channel.StartTemperature()), 0);
  if (const uint8_t change = At(channel.BendSlopeChange()); change & kEnable) {
    const int32_t bent_slope = (slope + change) & kSlopeMask;
    // The first term already counts the whole way from the start, so past the bend the difference
    // of the slopes is added. Slope 4 from 40 degrees and slope 10 from 60 give, at 70, 4 * 300 +
    // 6 * 100 = 1800, the same as 4 * 200 + 10 * 100.
    rise += (bent_slope - slope) * std::max(above(channel.BendTemperature()), 0);
  }
  return std::clamp(At(channel.StartDuty()) + rise / (fan_chip::kSlopeUnit * kTenths), 0, kFull);
}

// Linear between two points: 400 tenths on the power-on curve lies between 35 and 50 degrees and
// gives 77 + 51 * 50 / 150 = 94. From the last point on the duty is full, whatever that point
// says.
int32_t DutyOnCurve(const FanCurve& curve, int32_t tenths) {
  const auto x = [&](size_t i) { return static_cast<int32_t>(curve.temperatures[i]) * kTenths; };
  const auto y = [&](size_t i) { return static_cast<int32_t>(curve.duties[i]); };
  if (tenths <= x(0)) return y(0);
  for (size_t i = 1; i < kFanCurvePoints; ++i) {
    // A reading that gets this far is at least x(i - 1), so passing the test means that x(i) is
    // greater. Two points at one temperature therefore cannot cause a division by zero.
    if (tenths < x(i))
      return y(i - 1) + (y(i) - y(i - 1)) * (tenths - x(i - 1)) / (x(i) - x(i - 1));
  }
  return kFull;
}

// Null until the setup has published them.
const FanConfigRecord* SettingsOf(size_t fan) {
  const auto* config = LocateProtocol<FanConfigProtocol>();
  return config != nullptr ? &config->fans[fan] : nullptr;
}

bool ShowRegisters(std::span<const std::string_view>) {
  for (size_t bank = 0; bank < kBankCount; ++bank) {
    for (size_t first = 0; first < kBankSize; first += kBytesInLine) {
      ByteReader in(g_chip->banks[bank], first);
      // Braces are evaluated from left to right, so the words come in register order; the
      // arguments of a call have no such fixed order.
      const std::array<uint32_t, 4> words = {in.BigU32(), in.BigU32(), in.BigU32(), in.BigU32()};
      DebugPrint("fan chip: bank %d %08X%08X%08X%08X\n", bank, words[0], words[1], words[2],
                 words[3]);
    }
  }
  DebugPrint("fan chip: drive %X %X\n", g_chip->drive_enable, g_chip->drive_pwm);
  return true;
}

void EFIAPI Calibrate(EFI_EVENT, void*) {
  FanCalibrateFlags flags = {};
  FanCalibrateData data = {};
  for (size_t fan = 0; fan < kChipFanCount; ++fan) {
    const FanConfigRecord* settings = SettingsOf(fan);
    const FanDrive drive = settings != nullptr ? settings->DriveType : FanDrive::kPwm;
    flags[fan] = drive == FanDrive::kDc ? FanCalibration::kDc : FanCalibration::kPwm;
    data[fan] = kLowestPercent[drive][fan];
  }
  // The flags are written after the data, and a failed write of the data leaves them as they were.
  const EFI_STATUS status = WriteVariable(kFanCalibrateData, kStoredBootOnly, BytesOf(data));
  DebugPrint(
      "fan tuning: %r\n",
      Failed(status) ? status : WriteVariable(kFanCalibrateFlag, kStoredBootOnly, BytesOf(flags)));
}

}  // namespace

int32_t FanDuty(size_t fan, int32_t tenths_of_degree) {
  // Fans count from 0, the chip's channels from 1.
  const fan_chip::Channel channel(static_cast<uint8_t>(fan + 1));
  if (IsProgrammed(channel)) return ProgrammedDuty(channel, tenths_of_degree);
  const FanConfigRecord* settings = SettingsOf(fan);
  return DutyOnCurve(settings != nullptr ? settings->CurveOf(settings->Profile) : kPowerOnCurve,
                     tenths_of_degree);
}

EFI_STATUS StartFanChip() {
  FanChip& chip = *g_chip;
  MapCell(RegisterSpace::kMemory, fan_chip::kDriveEnable, chip.drive_enable);
  MapCell(RegisterSpace::kMemory, fan_chip::kDrivePwm, chip.drive_pwm);
  AddCommand("fan-chip", ShowRegisters);
  chip.protocol = {.Read = Read, .Write = Write};
  return chip.published.Install(&chip.protocol);
}

EFI_STATUS StartFanTuning() {
  return g_chip->request.WatchProtocol(FAN_OPTIMIZATION_REQUEST_GUID, Calibrate, nullptr);
}

}  // namespace orvo::refboard
