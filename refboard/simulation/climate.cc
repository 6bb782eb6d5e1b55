#include "refboard/simulation/climate.h"

#include "platform/runtime/module_state.h"
#include "platform/uefi/event.h"
#include "refboard/outside/switches.h"
#include "refboard/simulation/fan_chip.h"
#include "refboard/simulation/readings.h"
#include "refboard/simulation/stored_tuning.h"

namespace orvo::refboard {
namespace {

using enum Reading;

constexpr uint64_t kTick = Milliseconds(250);
constexpr size_t kTicksToSettle = 100;
constexpr size_t kTicksOfOneLoad = 36;
constexpr int32_t kUsualLoad = 50;  // In percent.

// Temperatures are in tenths of a degree.
constexpr int32_t kRoomTemperature = 260;
constexpr auto kFull = static_cast<int32_t>(kFullDuty);

struct Fan {
  Reading reading;
  int32_t lowest_rpm;
  int32_t rpm_per_step;
};

// By channel of the fan chip.
constexpr Fan kFans[] = {
    {kCpuFan, 400, 8}, {kChassisFan1, 300, 5}, {kChassisFan2, 340, 5}, {kChassisFan3, 420, 7}};
constexpr size_t kCpuFanChannel = 0;
constexpr size_t kChassisFanChannel = 1;
constexpr int32_t kFanJitterRpm = 15;
constexpr int32_t kPumpRpm = 2650;
constexpr int32_t kPumpJitterRpm = 20;

// The share of the way to its target that each goes in a tick is one part in this many.
constexpr int32_t kFanParts = 2;
constexpr int32_t kCpuParts = 12;
constexpr int32_t kBoardParts = 40;

// The processor's heat grows with the load and the core voltage; the board gets a share of it.
constexpr int32_t kIdleHeat = 80;
constexpr int32_t kHeatMillivolts = 1200;
constexpr int32_t kBoardShare = 3;
constexpr int32_t kBoardOwnHeat = 10;

// A supply, the step of its converter, and whether it sags under load.
struct Rail {
  Reading reading;
  int32_t millivolts;
  int32_t step;
  bool sags;
};

constexpr Rail kRails[] = {
    {kRail12V, 12096, 32, true}, {kRail5V, 5040, 20, false}, {kRail3V3, 3328, 16, false}};
constexpr int32_t kCoreStep = 6;
constexpr int32_t kLoadOfOneSag = 25;  // In percent above the usual load.

struct Climate {
  bool steady = SwitchIsOn("steady");
  uint32_t random = 1;
  size_t ticks = 0;
  int32_t load = kUsualLoad;
  int32_t core_millivolts = 0;
  Event timer;
};

ModuleState<Climate> g_climate;

// From -limit to limit. The series is the same in every boot.
int32_t Noise(int32_t limit) {
  if (g_climate->steady) return 0;
  g_climate->random = g_climate->random * 1103515245 + 12345;
  return static_cast<int32_t>((g_climate->random >> 16) % (2 * limit + 1)) - limit;
}

// Goes one part of the way, and at least one step.
void Approach(Reading reading, int32_t target, int32_t parts) {
  const int64_t gap = int64_t{target} - Measure(reading);
  const int64_t step = (gap + (gap < 0 ? 1 - parts : parts - 1)) / parts;
  Simulate(reading, static_cast<int32_t>(Measure(reading) + step));
}

void TurnFans() {
  for (size_t channel = 0; channel < std::size(kFans); ++channel) {
    const Fan& fan = kFans[channel];
    const int32_t duty = FanDuty(channel, Measure(kCpuTemperature));
    const int32_t rpm =
        duty == 0 ? 0 : fan.lowest_rpm + duty * fan.rpm_per_step + Noise(kFanJitterRpm);
    Approach(fan.reading, rpm, kFanParts);
  }
  Simulate(kPump, kPumpRpm + Noise(kPumpJitterRpm));
}

// The temperature of a part that is `heat` above the room when its fan runs at full speed.
int32_t Warmed(int32_t heat, size_t fan) {
  const int32_t idle = kFull - FanDuty(fan, Measure(kCpuTemperature));
  return kRoomTemperature + heat + heat * idle / (2 * kFull);
}

void Heat() {
  const int32_t cpu_heat =
      (kIdleHeat + g_climate->load) * g_climate->core_millivolts / kHeatMillivolts;
  Approach(kCpuTemperature, Warmed(cpu_heat, kCpuFanChannel), kCpuParts);
  const int32_t board_heat = cpu_heat / kBoardShare + kBoardOwnHeat;
  Approach(kBoardTemperature, Warmed(board_heat, kChassisFanChannel), kBoardParts);
}

// The converters have steps, and the supplies sag under load.
void Supply() {
  const int32_t sag = (g_climate->load - kUsualLoad) / kLoadOfOneSag;
  Simulate(kCoreVoltage, g_climate->core_millivolts + kCoreStep * (Noise(1) - sag));
  for (const Rail& rail : kRails) {
    Simulate(rail.reading, rail.millivolts + rail.step * (Noise(1) - (rail.sags ? sag : 0)));
  }
}

void EFIAPI Tick(EFI_EVENT, void*) {
  if (++g_climate->ticks % kTicksOfOneLoad == 0) g_climate->load = kUsualLoad + Noise(kUsualLoad);
  Heat();
  TurnFans();
  Supply();
}

}  // namespace

EFI_STATUS StartClimate() {
  g_climate->core_millivolts = ApplyStoredTuning();
  Simulate(kBoardTemperature, kRoomTemperature);
  for (size_t tick = 0; tick < kTicksToSettle; ++tick) Tick(nullptr, nullptr);
  return CreateTimerEvent(g_climate->timer, Tick, nullptr, TimerPeriodic, kTick);
}

}  // namespace orvo::refboard
