#include "board/tuning/performance_mode.h"

#include "board/services/setup_services.h"
#include "core/engine/engine_state.h"
#include "platform/protocols/tuning_variable.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

struct LinkedSettings {
  uint8_t power_saving = 0;
  uint8_t performance_boost = 0;

  friend bool operator==(LinkedSettings, LinkedSettings) = default;
};

// By mode. The last mode has no settings of its own.
constexpr LinkedSettings kModeSettings[] = {{.power_saving = 1}, {}, {.performance_boost = 1}};
constexpr uint8_t kModeCount = std::size(kModeSettings) + 1;

ModuleState<std::optional<LinkedSettings>> g_snapshot;

SetupVariable* Setup() { return FindVariableBuffer<SetupVariable>(kSetupVariable); }
TuningVariable* Tuning() { return FindVariableBuffer<TuningVariable>(kTuningVariable); }

LinkedSettings LinkedIn(const TuningVariable& tuning) {
  return {tuning.power_saving, tuning.performance_boost};
}

}  // namespace

std::optional<PerformanceChoice> GetPerformanceMode() {
  const SetupVariable* setup = Setup();
  if (setup == nullptr) return std::nullopt;
  return PerformanceChoice{setup->performance_mode, kModeCount};
}

void SetPerformanceMode(PerformanceMode mode) {
  SetupVariable* setup = Setup();
  if (setup == nullptr || setup->performance_mode == mode) return;
  setup->performance_mode = mode;
  ApplyPerformanceMode();
  Engine().ValuesChanged = true;
}

void ApplyPerformanceMode() {
  const SetupVariable* setup = Setup();
  TuningVariable* tuning = Tuning();
  if (setup == nullptr || tuning == nullptr) return;
  const auto mode = static_cast<size_t>(setup->performance_mode);
  if (mode >= std::size(kModeSettings)) return;
  tuning->power_saving = kModeSettings[mode].power_saving;
  tuning->performance_boost = kModeSettings[mode].performance_boost;
  SnapshotPerformanceMode();
}

void SnapshotPerformanceMode() {
  if (const TuningVariable* tuning = Tuning()) *g_snapshot = LinkedIn(*tuning);
}

void CheckPerformanceModeOverride() {
  SetupVariable* setup = Setup();
  const TuningVariable* tuning = Tuning();
  if (setup == nullptr || tuning == nullptr) return;
  if (!*g_snapshot) SnapshotPerformanceMode();
  if (*g_snapshot != LinkedIn(*tuning)) setup->performance_mode = PerformanceMode::kCustomized;
}

}  // namespace orvo
