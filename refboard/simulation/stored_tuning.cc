#include "refboard/simulation/processor.h"

#include "platform/protocols/board_readings.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"
#include "refboard/outside/switches.h"
#include "refboard/simulation/memory_modules.h"
#include "refboard/simulation/readings.h"
#include "refboard/simulation/stored_settings.h"

namespace orvo::refboard {
namespace {

using namespace board_forms::offset;
using enum Reading;

constexpr char kUsualName[] = "Tessera X8-3600 Eight-Core Processor";

// Where the processor runs by itself.
struct Pace {
  int32_t ratio;  // In thousandths.
  int32_t millivolts;
};

constexpr Pace kSavingPace = {30000, 1050};
constexpr Pace kNormalPace = {36000, 1220};
constexpr Pace kBoostedPace = {39250, 1340};

// The values of the forms' modes besides "Auto".
constexpr int32_t kManual = 1;
constexpr int32_t kOffset = 2;

struct ProcessorName {
  std::string name;
  ProcessorNameProtocol::Record record = {};
  ProcessorNameProtocol protocol = {};
  PublishedProtocol published;
};

ModuleState<ProcessorName> g_name;

EFI_STATUS EFIAPI GetRecord(ProcessorNameProtocol*, size_t processor,
                            const ProcessorNameProtocol::Record** record) {
  if (processor != 0) return EFI_NOT_FOUND;
  *record = &g_name->record;
  return EFI_SUCCESS;
}

void ApplyClocks(const StoredSettings& tuning, Pace pace) {
  const bool is_manual = tuning.U8(kTuningOverclockTuner) == kManual;
  const int32_t base_mhz = is_manual ? tuning.U16(kTuningBaseClock, 100) : 100;
  const int32_t multiplier = tuning.U8(kTuningCoreRatio);
  const int32_t ratio = multiplier != 0 ? multiplier * 1000 : pace.ratio;
  Simulate(kBaseClock, base_mhz * 10);
  Simulate(kCpuRatio, ratio);
  Simulate(kCpuClock, static_cast<int32_t>(int64_t{base_mhz} * ratio / 1000));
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
  Simulate(kSocVoltage, soc_is_manual ? voltages.U16(kVoltagesSocOverride) : 1025);
  Simulate(kDramVoltage, dram);
  Simulate(kDramTerminationVoltage, voltages.U16(kVoltagesTermination, dram / 2));
  Simulate(kDramAuxiliaryVoltage, voltages.U16(kVoltagesAuxiliary, 2500));
  Simulate(kChipsetVoltage, voltages.U16(kVoltagesChipset, 1050));
  Simulate(kPllVoltage, voltages.U16(kVoltagesPll, 1800));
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

EFI_STATUS StartProcessorName() {
  ProcessorName& state = *g_name;
  state.name = SwitchText("processor-brand");
  if (state.name.empty()) state.name = kUsualName;
  state.record.name = state.name.c_str();
  state.protocol = {GetRecord};
  return state.published.Install(&state.protocol);
}

}  // namespace orvo::refboard
