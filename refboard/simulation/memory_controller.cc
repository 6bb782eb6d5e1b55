/*
 * Answers the register reads by which software finds out the memory timings. At start the timings
 * of each channel that has a module are packed into an array, in the one layout that the readout
 * path calls for. Two windows serve that array: one reads the channel chosen by a select register,
 * the other takes an index whose range tells the channel. Clock drive and bus termination are kept
 * apart, one code each for both channels, behind an indirect offset and data pair.
 */
#include "refboard/simulation/memory_controller.h"

#include "platform/runtime/module_state.h"
#include "refboard/outside/commands.h"
#include "refboard/outside/switches.h"
#include "refboard/simulation/chipset.h"
#include "refboard/simulation/memory_modules.h"
#include "refboard/simulation/register_bus.h"
#include "refboard/simulation/stored_settings.h"

namespace orvo::refboard {
namespace {

using namespace board_forms::offset;

constexpr size_t kChannelCount = 2;
constexpr size_t kRegisterBytes = 0x300;

// An indirect register is known by its offset, and holds the code of an impedance.
constexpr uint32_t kClockDriveRegister = 0x3041;
constexpr uint32_t kBusTerminationRegister = 0x10041;

struct Impedance {
  int32_t ohms;
  uint32_t code;
};

constexpr Impedance kDriveCodes[] = {{20, 63}, {24, 31}, {30, 15}, {40, 7}, {60, 3}};
constexpr Impedance kTerminationCodes[] = {{40, 112}, {60, 48}, {80, 15}, {96, 13}, {120, 12}};
constexpr int32_t kUsualClockDriveOhms = 24;
constexpr int32_t kUsualTerminationOhms = 60;

constexpr int32_t kChipSelectEnabled = 1;

// Each channel's registers, in whichever layout is in use.
struct MemoryController {
  ReadoutPath path = BoardReadoutPath();
  std::array<std::array<uint32_t, kRegisterBytes / sizeof(uint32_t)>, kChannelCount> registers = {};
  uint32_t clock_drive = 0;
  uint32_t bus_termination = 0;
  uint64_t channel_select = 0;
  uint64_t indirect_offset = 0;
  uint64_t smn_index = 0;
};

ModuleState<MemoryController> g_controller;

// Null beyond the registers.
uint32_t* RegisterAt(uint64_t channel, uint64_t offset) {
  if (channel >= kChannelCount || offset >= kRegisterBytes) return nullptr;
  // Offsets count bytes: 0x204 to 0x207 all reach element 129.
  return &g_controller->registers[channel][offset / sizeof(uint32_t)];
}

uint32_t ValueAt(uint64_t channel, uint64_t offset) {
  const uint32_t* value = RegisterAt(channel, offset);
  return value != nullptr ? *value : 0;
}

// Offset 0 for a field that the layout does not have.
struct Place {
  uint16_t offset = 0;
  uint8_t shift = 0;
};

struct Field {
  int32_t value;
  Place older;
  Place newer = {};
};

void TrainChannel(size_t channel) {
  const MemoryGrade grade = RunningMemoryGrade();
  const StoredSettings user(board_forms::variable::kTimings);
  // 350 ns at the memory's clock, which is half its data rate.
  const int32_t refresh_cycle = user.U16(kTimingsRefreshCycle, grade.mhz * 7 / 40);
  // With the 3200 profile and no settings of the user's, the clock ratio is 3200 * 3 / 200 = 48,
  // which is 1600 MHz, and the refresh cycle is 560 clocks. The older word 0x200 packs latency 16,
  // two row delays of 18 and active time 38 into 0x26121210; the newer layout spreads them over
  // 0x204 and 0x208.
  const Field fields[] = {
      {kChipSelectEnabled, {static_cast<uint16_t>(dram::kChipSelects[0] - dram::Register(0))}},
      // The clock in steps of 33 1/3 MHz.
      {grade.mhz * 3 / 200, {}, {smn::kClockRatio}},
      {user.U8(kTimingsCasLatency, grade.cas_latency), {0x200, 0}, {0x204, 0}},
      {user.U8(kTimingsRowToColumn, grade.row_delay), {0x200, 8}, {0x204, 16}},
      {user.U8(kTimingsPrecharge, grade.row_delay), {0x200, 16}, {0x208, 16}},
      {user.U8(kTimingsActiveTime, grade.active_time), {0x200, 24}, {0x204, 8}},
      {user.U8(kTimingsCommandRate, 1) - 1, {0x094, 20}},
      {user.U8(kTimingsRowCycle, grade.active_time + grade.row_delay), {0x204, 0}, {0x208, 0}},
      {user.U8(kTimingsRowToRowShort, 4), {0x204, 8}, {0x20C, 0}},
      {user.U8(kTimingsRowToRowLong, 6), {0x204, 12}, {0x20C, 8}},
      {user.U8(kTimingsFourActivates, 26), {0x204, 16}, {0x210, 0}},
      {user.U8(kTimingsReadToPrecharge, 9), {0x204, 24}, {0x20C, 24}},
      {user.U8(kTimingsCasWriteLatency, 12), {0x20C, 0}, {0x214, 0}},
      {user.U8(kTimingsWriteToReadShort, 3), {0x20C, 8}, {0x214, 8}},
      {user.U8(kTimingsWriteToReadLong, 9), {0x20C, 12}, {0x214, 16}},
      {user.U8(kTimingsWriteRecovery, 18), {0x22C, 0}, {0x218, 0}},
      {refresh_cycle, {0x2A0, static_cast<uint8_t>(16 * channel)}, {0x260, 0}},
  };
  for (const Field& field : fields) {
    const Place place =
        g_controller->path == ReadoutPath::kChannelSelect ? field.older : field.newer;
    // Fields share words, so each is ored into registers that start at zero; training a channel
    // twice could mix old and new bits. The dereference needs every offset in the table to be
    // below kRegisterBytes.
    if (place.offset != 0) *RegisterAt(channel, place.offset) |= field.value << place.shift;
  }
}

// That of the highest impedance that is not above the wanted one.
uint32_t CodeFor(int32_t ohms, std::span<const Impedance> codes) {
  // The tables must rise in ohms, as the last match wins: 50 ohms in kDriveCodes gives the code of
  // 40, which is 7. A value below the first entry gets the first entry's code.
  uint32_t code = codes.front().code;
  for (const Impedance& impedance : codes) {
    if (impedance.ohms <= ohms) code = impedance.code;
  }
  return code;
}

uint64_t ReadSelectedChannel(uint64_t offset, size_t) {
  const MemoryController& controller = *g_controller;
  const EFI_PHYSICAL_ADDRESS address = dram::Register(0) + offset;
  // The done bit is set on every read, so a caller that polls for it goes on at once.
  if (address == dram::kIndirectOffset) return controller.indirect_offset | dram::kIndirectDone;
  if (address != dram::kIndirectData) {
    return ValueAt(controller.channel_select & dram::kChannelMask, offset);
  }
  if (controller.indirect_offset == kClockDriveRegister) return controller.clock_drive;
  return controller.indirect_offset == kBusTerminationRegister ? controller.bus_termination : 0;
}

void WriteSelectedChannel(uint64_t offset, uint64_t value) {
  // Writes to other offsets are dropped, so this window cannot alter the timings; the command can.
  if (dram::Register(0) + offset == dram::kIndirectOffset) g_controller->indirect_offset = value;
}

uint64_t ReadSmnData(uint64_t, size_t) {
  const uint64_t index = g_controller->smn_index;
  const bool is_high = index >= smn::kHighController;
  // With kSmnHighFirst the high controller is channel 0 and the low one channel 1; otherwise it is
  // the other way round.
  const size_t channel = is_high == (g_controller->path == ReadoutPath::kSmnHighFirst) ? 0 : 1;
  // An index below the low controller wraps to a huge offset, for which ValueAt gives 0.
  return ValueAt(channel, index - (is_high ? smn::kHighController : smn::kLowController));
}

bool SetRegister(std::span<const std::string_view> words) {
  if (words.size() != 3 || (words[0] != "a" && words[0] != "b")) return false;
  const std::optional<uint64_t> offset = ParseNumber(words[1]);
  const std::optional<uint64_t> value = ParseNumber(words[2]);
  uint32_t* target = offset ? RegisterAt(words[0] == "a" ? 0 : 1, *offset) : nullptr;
  if (target == nullptr || !value) return false;
  *target = static_cast<uint32_t>(*value);
  return true;
}

}  // namespace

EFI_STATUS StartMemoryController() {
  MemoryController& controller = *g_controller;
  for (size_t channel = 0; channel < kChannelCount; ++channel) {
    // A channel without modules keeps all its registers at zero, the chip select's enable bit
    // among them.
    if (HasMemoryOnChannel(channel)) TrainChannel(channel);
  }
  const StoredSettings user(board_forms::variable::kTimings);
  controller.clock_drive = CodeFor(user.U8(kTimingsClockDrive, kUsualClockDriveOhms), kDriveCodes);
  controller.bus_termination =
      CodeFor(user.U8(kTimingsTermination, kUsualTerminationOhms), kTerminationCodes);

  constexpr RegisterSpace kMemory = RegisterSpace::kMemory;
  MapCell(kMemory, dram::kChannelSelect, controller.channel_select);
  // Both windows are mapped whichever path is set, and both show the same array, so the window of
  // the other path gives words in a layout that is not its own.
  MapRegisters(
      {kMemory, dram::Register(0), kRegisterBytes, ReadSelectedChannel, WriteSelectedChannel});
  MapCell(kMemory, smn::kIndex, controller.smn_index);
  MapRegisters({kMemory, smn::kData, 1, ReadSmnData});
  AddCommand("dram", SetRegister);
  return EFI_SUCCESS;
}

}  // namespace orvo::refboard
