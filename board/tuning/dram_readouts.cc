#include "board/tuning/dram_readouts.h"

#include <algorithm>

#include "board/information/board_values.h"
#include "board/tuning/dram_fields.h"
#include "core/hardware.h"
#include "core/strings/format.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

enum Channel : uint32_t { kChannelA, kChannelB };

constexpr uint8_t kPathMask = 0x0F;
constexpr uint8_t kHighFlag = 0x80;

// An access takes a few microseconds.
constexpr size_t kIndirectPolls = 200;
constexpr size_t kIndirectPollMicroseconds = 5;

ModuleState<std::array<bool, 2>> g_populated;

template <typename Entry, size_t kCount>
const Entry* Find(const Entry (&table)[kCount], EFI_STRING_ID prompt) {
  for (const Entry& entry : table) {
    if (entry.prompt == prompt) return &entry;
  }
  return nullptr;
}

bool IsSmn(ReadoutPath path) {
  return path == ReadoutPath::kSmnHighFirst || path == ReadoutPath::kSmnLowFirst;
}

uint32_t ReadSmnRegister(ReadoutPath path, Channel channel, uint32_t offset) {
  const bool is_high = (path == ReadoutPath::kSmnHighFirst) == (channel == kChannelA);
  WriteMmio<uint32_t>(smn::kIndex, (is_high ? smn::kHighController : smn::kLowController) + offset);
  return ReadMmio<uint32_t>(smn::kData);
}

void SelectChannel(Channel channel) {
  const uint32_t others = ReadMmio<uint32_t>(dram::kChannelSelect) & ~dram::kChannelMask;
  WriteMmio<uint32_t>(dram::kChannelSelect, others | channel);
}

bool HasMemory(ReadoutPath path, Channel channel) {
  if (IsSmn(path)) return ReadSmnRegister(path, channel, smn::kClockRatio) & smn::kClockRatioMask;
  if (path != ReadoutPath::kChannelSelect) return false;
  SelectChannel(channel);
  return std::any_of(std::begin(dram::kChipSelects), std::end(dram::kChipSelects),
                     [](auto address) { return ReadMmio<uint32_t>(address) != 0; });
}

bool HasDramReadout(ReadoutPath path, EFI_STRING_ID prompt) {
  if (IsSmn(path)) return Find(kSmnReadouts, prompt) != nullptr;
  return path == ReadoutPath::kChannelSelect &&
         (Find(kDramReadouts, prompt) != nullptr || Find(kDramMailboxes, prompt) != nullptr);
}

std::optional<uint32_t> ReadDramTimingField(EFI_STRING_ID prompt, Channel channel) {
  const DramReadoutEntry* entry = Find(kDramReadouts, prompt);
  if (entry == nullptr) return std::nullopt;
  SelectChannel(channel);
  const uint32_t shift = entry->shift + (channel == kChannelB ? entry->further_shift_b : 0);
  return (ReadMmio<uint32_t>(dram::Register(entry->offset)) >> shift & entry->mask) + entry->lowest;
}

std::optional<uint32_t> ReadIndirectRegister(Channel channel, uint32_t offset) {
  SelectChannel(channel);
  WriteMmio<uint32_t>(dram::kIndirectOffset, offset);
  for (size_t poll = 0; poll < kIndirectPolls; ++poll) {
    if (ReadMmio<uint32_t>(dram::kIndirectOffset) & dram::kIndirectDone) {
      return ReadMmio<uint32_t>(dram::kIndirectData);
    }
    Boot().Stall(kIndirectPollMicroseconds);
  }
  return std::nullopt;
}

std::u16string_view ReadDramTerminationText(EFI_STRING_ID prompt, Channel channel) {
  const DramMailboxEntry* entry = Find(kDramMailboxes, prompt);
  if (entry == nullptr) return u"xxxxx";
  const std::optional<uint32_t> value = ReadIndirectRegister(channel, entry->offset);
  if (!value) return {};
  for (const Impedance& impedance : entry->impedances) {
    if (impedance.code == (*value & entry->mask)) return impedance.ohms;
  }
  return u"    0";
}

uint32_t ReadSmnTimingField(ReadoutPath path, EFI_STRING_ID prompt, Channel channel) {
  const DramReadoutEntry* entry = Find(kSmnReadouts, prompt);
  if (entry == nullptr) return 0;
  return ReadSmnRegister(path, channel, entry->offset) >> entry->shift & entry->mask;
}

std::u16string ChannelText(EFI_STRING_ID prompt, Channel channel) {
  const ReadoutPath path = ReadBoardRegister83B0().path;
  if (!(*g_populated)[channel]) return {};
  if (IsSmn(path)) return FormatWideUnbounded(u"%5d", ReadSmnTimingField(path, prompt, channel));
  if (path != ReadoutPath::kChannelSelect) return {};
  if (const std::optional<uint32_t> timing = ReadDramTimingField(prompt, channel)) {
    return FormatWideUnbounded(u"%5d", *timing);
  }
  return std::u16string(ReadDramTerminationText(prompt, channel));
}

std::u16string VoltageText(EFI_STRING_ID prompt) {
  const VoltageSourceEntry* entry = Find(kVoltageSources, prompt);
  const uint64_t millivolts = entry != nullptr ? ReadSupplyVoltage(entry->supply) : 0;
  return FormatWideUnbounded(u"%d.%03dV", millivolts / 1000, millivolts % 1000);
}

}  // namespace

ReadoutRegister ReadBoardRegister83B0() {
  auto* board = LocateProtocol<BoardRegisterProtocol>();
  uint8_t value = 0;
  if (board == nullptr || Failed(board->Read(board, BoardRegister::kReadoutPath, &value))) {
    return {};
  }
  return {static_cast<ReadoutPath>(value & kPathMask), (value & kHighFlag) != 0};
}

std::optional<ReadoutType> FindDramReadoutItem(EFI_STRING_ID prompt) {
  const ReadoutPath path = ReadBoardRegister83B0().path;
  *g_populated = {HasMemory(path, kChannelA), HasMemory(path, kChannelB)};
  if (HasDramReadout(path, prompt)) return ReadoutType::kChannelB;
  if (Find(kVoltageSources, prompt) != nullptr) return ReadoutType::kVoltage;
  return std::nullopt;
}

std::u16string FormatDramReadout(EFI_STRING_ID prompt, ReadoutType type) {
  switch (type) {
    case ReadoutType::kChannelA:
      return ChannelText(prompt, kChannelA);
    case ReadoutType::kChannelB:
      return ChannelText(prompt, kChannelB);
    case ReadoutType::kFixed:
      return u"  0";
    case ReadoutType::kVoltage:
      return VoltageText(prompt);
  }
  return {};
}

}  // namespace orvo
