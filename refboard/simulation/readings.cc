/*
 * Holds the current value of each board reading and serves it by several routes. Simulate stores a
 * value, and Hold can lay a fixed one over it; ValueOf picks between the two for Measure, the
 * sensor protocol and the supply protocols. The board data is a plain structure that others read
 * directly, so each change is copied into it. By its position in kSources a reading is tied to its
 * name in commands, its sensor and its field in the board data.
 */
#include "refboard/simulation/readings.h"

#include "platform/protocols/board_readings.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"
#include "refboard/outside/commands.h"
#include "refboard/outside/switches.h"

namespace orvo::refboard {
namespace {

using enum Reading;

struct Source {
  std::string_view name;
  Sensor sensor = Sensor::kNone;
  uint32_t BoardDataProtocol::*field = nullptr;
};

// In the order of the readings.
constexpr Source kSources[] = {
    {"cpu", Sensor::kCpuTemperature},
    {"board", Sensor::kBoardTemperature},
    {"cpu-fan", Sensor::kCpuFan},
    {"fan1", Sensor::kChassisFan1},
    {"fan2", Sensor::kChassisFan2},
    {"fan3", Sensor::kChassisFan3},
    {"pump", Sensor::kPump},
    {"core", Sensor::kCoreVoltage},
    {"3v3", Sensor::kRail3V3},
    {"5v", Sensor::kRail5V},
    {"12v", Sensor::kRail12V},
    {"soc"},
    {"dram"},
    {"dram-auxiliary"},
    {"dram-termination"},
    {"chipset"},
    {"pll"},
    {.name = "clock", .field = &BoardDataProtocol::processor_mhz},
    {.name = "base-clock", .field = &BoardDataProtocol::base_clock},
    {.name = "ratio", .field = &BoardDataProtocol::ratio},
    {.name = "memory-clock", .field = &BoardDataProtocol::memory_mhz},
    {.name = "memory-size", .field = &BoardDataProtocol::memory_mb},
};
constexpr size_t kReadingCount = std::size(kSources);
// Catches a row too many or too few, but not two rows swapped; their order has to be kept in step
// with Reading by hand.
static_assert(kReadingCount == static_cast<size_t>(kMemorySize) + 1);

// A supply's read function is passed nothing but the place for the result, so each reading needs a
// function of its own.
template <Reading kReading>
EFI_STATUS EFIAPI ReadSupply(uint64_t* millivolts) {
  *millivolts = Measure(kReading);
  return EFI_SUCCESS;
}

struct Supply {
  EFI_GUID guid;
  VoltageSource source;
};

struct Readings {
  std::array<int32_t, kReadingCount> simulated = {};
  // Simulated values go on being stored under a hold, so freeing a reading shows the latest one.
  std::array<std::optional<int32_t>, kReadingCount> held;

  SensorProtocol sensors = {};
  BoardDataProtocol data = {};
  std::array<Supply, 7> supplies = {{
      {kCoreSupply, {ReadSupply<kCoreVoltage>}},
      {kSocSupply, {ReadSupply<kSocVoltage>}},
      {kDramSupply, {ReadSupply<kDramVoltage>}},
      {kDramAuxiliarySupply, {ReadSupply<kDramAuxiliaryVoltage>}},
      {kDramTerminationSupply, {ReadSupply<kDramTerminationVoltage>}},
      {kChipsetSupply, {ReadSupply<kChipsetVoltage>}},
      {kPllSupply, {ReadSupply<kPllVoltage>}},
  }};

  PublishedProtocol published_sensors;
  PublishedProtocol published_data;
  std::array<PublishedProtocol, std::tuple_size_v<decltype(supplies)>> published_supplies;
};

ModuleState<Readings> g_readings;

int32_t ValueOf(size_t index) {
  return g_readings->held[index].value_or(g_readings->simulated[index]);
}

// The board data is read without a call, so it must be kept up to date.
void Announce(size_t index) {
  if (const auto field = kSources[index].field) g_readings->data.*field = ValueOf(index);
}

int32_t EFIAPI ReadSensor(Sensor sensor) {
  // kNone must not be looked up: it would match the first row without a sensor, "soc", and return
  // that voltage in place of 0.
  for (size_t index = 0; index < kReadingCount && sensor != Sensor::kNone; ++index) {
    if (kSources[index].sensor == sensor) return ValueOf(index);
  }
  return 0;
}

std::optional<size_t> IndexOf(std::string_view name) {
  for (size_t index = 0; index < kReadingCount; ++index) {
    if (kSources[index].name == name) return index;
  }
  return std::nullopt;
}

bool Hold(std::string_view name, std::string_view value) {
  const std::optional<size_t> index = IndexOf(name);
  const std::optional<uint64_t> number = ParseNumber(value);
  if (!index || (!number && value != "free")) return false;
  // For "free" the number is empty, and storing it lifts the hold.
  g_readings->held[*index] = number;
  Announce(*index);
  return true;
}

bool SensorCommand(std::span<const std::string_view> words) {
  if (words.size() == 2) return Hold(words[0], words[1]);
  const std::optional<size_t> index = words.size() == 1 ? IndexOf(words[0]) : std::nullopt;
  if (index) DebugPrint("sensor: %a %d\n", words[0], ValueOf(*index));
  return index.has_value();
}

}  // namespace

int32_t Measure(Reading reading) { return ValueOf(static_cast<size_t>(reading)); }

void Simulate(Reading reading, int32_t value) {
  g_readings->simulated[static_cast<size_t>(reading)] = value;
  Announce(static_cast<size_t>(reading));
}

EFI_STATUS StartReadings() {
  AddCommand("sensor", SensorCommand);
  // The views below point into this string, so it has to live through the loop.
  const std::string holds = SwitchText("hold");
  // Items are parted by single spaces: "cpu=700 fan1=0" holds the processor at 70.0 degrees and
  // the first chassis fan at 0 rpm. Two spaces in a row make an empty name, which is refused.
  // Holds set before a refused item stay.
  for (std::string_view rest = holds; !rest.empty();) {
    const std::string_view item = rest.substr(0, rest.find(' '));
    const size_t sign = item.find('=');
    if (!Hold(item.substr(0, sign), item.substr(sign + 1))) return EFI_INVALID_PARAMETER;
    // The last item has no space after it, so the count is limited to what is left.
    rest.remove_prefix(std::min(item.size() + 1, rest.size()));
  }
  return EFI_SUCCESS;
}

EFI_STATUS StartSensors() {
  g_readings->sensors = {ReadSensor, ReadSensor, ReadSensor};
  return g_readings->published_sensors.Install(&g_readings->sensors);
}

EFI_STATUS StartVoltageSources() {
  EFI_STATUS result = EFI_SUCCESS;
  for (size_t i = 0; i < g_readings->supplies.size(); ++i) {
    Supply& supply = g_readings->supplies[i];
    // The loop goes on after a failure, so one supply that cannot be published does not hold back
    // those after it.
    result =
        FirstError(result, g_readings->published_supplies[i].Install(supply.guid, &supply.source));
  }
  return result;
}

EFI_STATUS StartBoardData() { return g_readings->published_data.Install(&g_readings->data); }

}  // namespace orvo::refboard
