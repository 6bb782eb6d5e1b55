#include "refboard/simulation/stored_tuning.h"

#include "refboard/simulation/memory_modules.h"
#include "refboard/simulation/readings.h"
#include "refboard/simulation/stored_settings.h"

namespace orvo::refboard {
namespace {

using namespace board_forms::offset;
using enum Reading;

// The base clock is read in tenths of a megahertz, and the ratio in thousandths.
constexpr int32_t kClockTenths = 10;
constexpr int32_t kRatioThousandths = 1000;

constexpr int32_t kUsualBaseMhz = 100;

// Where the processor runs by itself.
struct Pace {
  int32_t ratio;
  int32_t millivolts;
};

constexpr Pace kSavingPace = {30000, 1050};
constexpr Pace kNormalPace = {36000, 1220};
constexpr Pace kBoostedPace = {39250, 1340};

// What the supplies give in "Auto", in millivolts.
constexpr int32_t kUsualSocMillivolts = 1025;
constexpr int32_t kUsualDramAuxiliaryMillivolts = 2500;
constexpr int32_t kUsualChipsetMillivolts = 1050;
constexpr int32_t kUsualPllMillivolts = 1800;

// The values of the forms' modes besides "Auto".
constexpr int32_t kManual = 1;
constexpr int32_t kOffset = 2;

void ApplyClocks(const StoredSettings& tuning, Pace pace) {
  const bool is_manual = tuning.U8(kTuningOverclockTuner) == kManual;
  const int32_t base_mhz = is_manual ? tuning.U16(kTuningBaseClock, kUsualBaseMhz) : kUsualBaseMhz;
  const int32_t multiplier = tuning.U8(kTuningCoreRatio);
  const int32_t ratio = multiplier != 0 ? multiplier * kRatioThousandths : pace.ratio;
  Simulate(kBaseClock, base_mhz * kClockTenths);
  Simulate(kCpuRatio, ratio);
  Simulate(kCpuClock, static_cast<int32_t>(int64_t{base_mhz} * ratio / kRatioThousandths));
  Simulate(kMemoryClock, RunningMemoryGrade().mhz);
  Simulate(kMemorySize, MemorySizeMb());
}

int32_t CoreMillivolts(const StoredSettings& voltages, Pace pace) {
  const int32_t offset = voltages.U16(kVoltagesCoreOffset);
  switch (voltages.U8(kVoltagesCoreMode)) {
    case kManual:
      return voltages.U16(kVoltagesCoreOverride);
    case kOffset:
      return pace.millivolts + (voltages.U8(kVoltagesCoreOffsetSign) ? -offset : offset);
    default:
      return pace.millivolts;
  }
}

void ApplyVoltages(const StoredSettings& voltages) {
  const bool soc_is_manual = voltages.U8(kVoltagesSocMode) == kManual;
  const int32_t dram = RunningMemoryGrade().millivolts;
  Simulate(kSocVoltage, soc_is_manual ? voltages.U16(kVoltagesSocOverride) : kUsualSocMillivolts);
  Simulate(kDramVoltage, dram);
  Simulate(kDramTerminationVoltage, voltages.U16(kVoltagesTermination, dram / 2));
  Simulate(kDramAuxiliaryVoltage, voltages.U16(kVoltagesAuxiliary, kUsualDramAuxiliaryMillivolts));
  Simulate(kChipsetVoltage, voltages.U16(kVoltagesChipset, kUsualChipsetMillivolts));
  Simulate(kPllVoltage, voltages.U16(kVoltagesPll, kUsualPllMillivolts));
}

}  // namespace

int32_t ApplyStoredTuning() {
  const StoredSettings tuning(board_forms::variable::kTuning);
  Pace pace = kNormalPace;
  if (tuning.U8(kTuningPowerSaving)) pace = kSavingPace;
  if (tuning.U8(kTuningPerformanceBoost)) pace = kBoostedPace;
  ApplyClocks(tuning, pace);
  const StoredSettings voltages(board_forms::variable::kVoltages);
  ApplyVoltages(voltages);
  return CoreMillivolts(voltages, pace);
}

}  // namespace orvo::refboard
